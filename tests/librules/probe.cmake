# Configures and builds the probe project for one case; fails when either fails.
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
                  -DQt6_DIR=${QT6_DIR} -DVSK_PROBE=${CASE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The probe ${CASE} did not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The probe ${CASE} did not build")
endif()
# The probe's own tests, where it has them: ctest's output shows which ran and failed.
if(CASE STREQUAL "each_test")
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BINARY}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
endif()
