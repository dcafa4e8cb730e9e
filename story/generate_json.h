#pragma once
#include <string>

// The JSON of the exchanges with the model server: the start-up model list
// and one generate exchange.

// {"model", "prompt", "stream": false, "options": {"temperature", "num_predict"}},
// in that order, every byte of the model name and the prompt escaped; the
// temperature as its short decimal (0.8, not the float's longer expansion).
std::string buildGenerateBody(const std::string& model, const std::string& prompt, float temperature,
                              int numPredict);

// The reply's "response" string, fully decoded, with blanks (space, tab, CR,
// LF) trimmed from both ends; a value of blanks only stays as it is. A body
// that is not JSON or has no string "response" gives "".
std::string generateReplyText(const std::string& body);

// True for a body of the model list's shape: a JSON object whose "models" is
// an array of objects, each with a string "name" (an empty list counts). An
// error page, a cut body or some other JSON is not a model server answering.
bool modelListWellFormed(const std::string& body);
