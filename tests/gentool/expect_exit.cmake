# Runs EXE with ARGS ("|"-separated) and fails unless it exits with CODE.
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL CODE)
  message(FATAL_ERROR "${EXE} ${ARGS}: exit ${rc}, expected ${CODE}\n${out}${err}")
endif()
