# Read by ctest for a test program whose tests are ctest tests of their own
# (vsk_test EACH_TEST): the tests as the program lists them
# (--gtest_list_tests), one ctest test "<prefix>Suite.Test" each, listed anew
# whenever the program (or what lists them) is newer than the list. A test whose name its sources
# do not spell out (defined by a macro, typed, a TEST_P's instances) is
# listed like any other. A program that cannot list its tests within the
# timeout stops ctest with the reason (no test of it would run otherwise).
# Set by the including file: VSK_PROGRAM, VSK_PREFIX, VSK_TESTS_FILE,
# VSK_LIST_TIMEOUT, VSK_ENVIRONMENT, VSK_PROPERTIES and VSK_LISTED_BY (itself).
if(NOT EXISTS "${VSK_PROGRAM}")
  # (not built: a test of that name fails, as the program's own would)
  add_test("${VSK_PREFIX}NOT_BUILT" "${VSK_PROGRAM}")
  return()
endif()
if(NOT EXISTS "${VSK_TESTS_FILE}" OR "${VSK_PROGRAM}" IS_NEWER_THAN "${VSK_TESTS_FILE}" OR
   "${VSK_LISTED_BY}" IS_NEWER_THAN "${VSK_TESTS_FILE}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${VSK_TESTS_FILE}")
  execute_process(COMMAND "${VSK_PROGRAM}" --gtest_list_tests TIMEOUT ${VSK_LIST_TIMEOUT}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${VSK_PROGRAM} --gtest_list_tests did not list its tests (${result}):\n${output}${errors}")
  endif()
  # "Suite." and under it "  Test", each perhaps followed by "  # the parameter"
  string(REPLACE ";" "" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(script "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND suite)
      set(test "${suite}.${CMAKE_MATCH_1}")
      string(APPEND script "add_test([==[${VSK_PREFIX}${test}]==] [==[${VSK_PROGRAM}]==] [==[--gtest_filter=${test}]==])\n"
        "set_tests_properties([==[${VSK_PREFIX}${test}]==] PROPERTIES ENVIRONMENT [==[${VSK_ENVIRONMENT}]==] ${VSK_PROPERTIES})\n")
      if(test MATCHES "(^|[./])DISABLED_")
        # (run by other tests in a child process only)
        string(APPEND script "set_tests_properties([==[${VSK_PREFIX}${test}]==] PROPERTIES DISABLED TRUE)\n")
      endif()
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${VSK_PROGRAM} --gtest_list_tests: unreadable line \"${line}\"")
    endif()
  endforeach()
  file(WRITE "${VSK_TESTS_FILE}.new" "${script}")
  file(RENAME "${VSK_TESTS_FILE}.new" "${VSK_TESTS_FILE}")
endif()
include("${VSK_TESTS_FILE}")
