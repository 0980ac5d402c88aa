# One static library per source folder; headers are included as "folder/file.h".
function(vsk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vsk_use_pch(${name} vsk_pch)
endfunction()

# One test executable per folder; run as a single ctest test (fast under the sanitizers).
function(vsk_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vsk_test_main ${ARG_DEPS} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VSK_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    TIMEOUT 900)
  vsk_use_pch(${name} vsk_test_pch)
endfunction()

# Precompiled headers (clang): the Qt headers nearly every file includes are
# compiled once and shared by every library (vsk_pch), and with GoogleTest by
# every test (vsk_test_pch). Only QtCore and QtGui: a library that must not use
# the widgets does not see them.
option(VSK_PCH "Precompile the common headers once for all libraries and tests (clang)" ON)
set(VSK_PCH_HEADERS <QByteArray> <QHash> <QList> <QString> <QStringList> <QColor> <QFont> <QImage> <QPainter>
  <functional> <memory> <vector>)

# The header is taken from the precompiled file alone: a path to it of its own
# on the command line would keep ccache from sharing compilations between
# checkouts in other folders (ccache makes the file's path relative).
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

function(vsk_use_pch target pch)
  if(NOT VSK_PCH OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  if(NOT TARGET ${pch})
    set(source ${CMAKE_BINARY_DIR}/${pch}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// The precompiled headers' own translation unit.\n")
    endif()
    add_library(${pch} OBJECT ${source})
    set(headers ${VSK_PCH_HEADERS})
    target_link_libraries(${pch} PRIVATE Qt6::Core Qt6::Gui)
    if(pch STREQUAL "vsk_test_pch")
      target_link_libraries(${pch} PRIVATE GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${pch} PRIVATE ${headers})
    target_compile_options(${pch} PRIVATE -Xclang -fno-pch-timestamp)
    # Compiled anew in every build folder (it holds the folder's paths), with
    # a checksum beside it that ccache takes in its place (see the script).
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF CXX_COMPILER_LAUNCHER
      "sh;${PROJECT_SOURCE_DIR}/cmake/pch_checksum.sh;${PROJECT_SOURCE_DIR};${CMAKE_BINARY_DIR}")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
endfunction()
