// The one source of the glow program and the batch draw every instance shares.
#include <GL/glew.h>

#include "render/fx/glow_batch.h"
#include "render/fx/glow_program.h"
#include "kit/shader_build.h"

namespace {

const char* kGlowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in float aBright;
uniform mat4 uMVP;
out vec3 vColor;
out float vBright;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vColor = aColor;
    vBright = aBright;
}
)";

// Alpha is 1 up to a brightness of 1.1, drops to about 0.07 just above it, then climbs: 2.2 gives
// 0.78, and it reaches 1 again near 2.54. Under a one-plus-one blend alpha does not affect the
// colour; it matters to users that blend by source alpha.
const char* kGlowFragment = R"(#version 330 core
in vec3 vColor;
in float vBright;
out vec4 FragColor;
void main() {
    float alpha = vBright <= 1.1 ? 1.0 : clamp((vBright - 1.0) * 0.65, 0.0, 1.0);
    FragColor = vec4(vColor * vBright, alpha);
}
)";

}  // namespace

unsigned linkGlowProgram(const char* label) { return linkProgram(kGlowVertex, kGlowFragment, label); }

void createGlowVertexArray(unsigned& vao, unsigned& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = GLOW_VERTEX_FLOATS * sizeof(float);
    // The vertex array takes note of the buffer bound here, so the flush can draw from it without
    // setting the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void flushGlowBatch(unsigned program, unsigned vao, unsigned vbo, std::vector<float>& verts, const glm::mat4& mvp) {
    // The batch is emptied even when it cannot be drawn; otherwise a caller that appends each
    // frame would grow it without end.
    if (!program || verts.empty()) {
        verts.clear();
        return;
    }
    glUseProgram(program);
    // Looked up on each flush because the program is the caller's and locations may differ between
    // program objects.
    glUniformMatrix4fv(glGetUniformLocation(program, "uMVP"), 1, GL_FALSE, &mvp[0][0]);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Respecifies the whole storage, so a batch of any size fits whatever the previous one was.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / GLOW_VERTEX_FLOATS));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // clear() keeps the capacity, so a reused list need not allocate again.
    verts.clear();
}
