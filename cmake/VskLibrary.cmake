# One static library per source folder; headers are included as "folder/file.h".
# VSK_UNITY_LIBRARIES (the sanitizer build's, see configure_test_build in
# scripts/lib.sh): its sources compiled a few together, as the test programs'
# are (_vsk_unity below). Off elsewhere: the user's build compiles every source
# of the program alone, as scripts/run does.
option(VSK_UNITY_LIBRARIES "Compile the sources of each library together, a few at a time" OFF)
# The libraries form an acyclic graph, and model libraries use no Qt Widgets:
# both are checked once every folder is read (vsk_check_libraries below).
function(vsk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vsk_use_pch(${name} vsk_pch)
  if(VSK_UNITY_LIBRARIES)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vsk_unity [[${name}]])")
  endif()
  set_property(GLOBAL APPEND PROPERTY VSK_LIBRARIES ${name})
endfunction()

# A model library: as vsk_library, but it may neither include nor link Qt
# Widgets. A QtWidgets header fails to compile in it (cmake/nowidgets puts an
# #error in the way of the one header every QtWidgets header includes; the
# widgets' own include folders are missing anyway), and Qt6::Widgets among its
# dependencies, also indirectly, stops the configuration.
set(VSK_NO_WIDGETS_DIR ${CMAKE_CURRENT_LIST_DIR}/nowidgets)
function(vsk_model_library name)
  vsk_library(${name} ${ARGN})
  target_include_directories(${name} BEFORE PRIVATE ${VSK_NO_WIDGETS_DIR})
  set_property(GLOBAL APPEND PROPERTY VSK_MODEL_LIBRARIES ${name})
endfunction()

# The targets a target links directly (our own libraries and imported ones).
function(_vsk_direct_deps target out)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  if(imported OR type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(libs ${target} LINK_LIBRARIES)
  endif()
  set(deps)
  foreach(lib IN LISTS libs)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib AND TARGET ${lib})
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        set(lib ${aliased})
      endif()
      list(APPEND deps ${lib})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# Every target the target links, directly or through others.
function(_vsk_reachable target out)
  _vsk_direct_deps(${target} todo)
  set(seen)
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      _vsk_direct_deps(${next} more)
      list(APPEND todo ${more})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Stops the configuration when two libraries depend on each other (directly
# or through others) or when a model library links Qt Widgets.
function(vsk_check_libraries)
  get_property(libraries GLOBAL PROPERTY VSK_LIBRARIES)
  get_property(models GLOBAL PROPERTY VSK_MODEL_LIBRARIES)
  set(errors)
  foreach(lib IN LISTS libraries)
    _vsk_reachable(${lib} reach_${lib})
  endforeach()
  foreach(lib IN LISTS libraries)
    if(lib IN_LIST reach_${lib})
      set(cycle ${lib})
      foreach(other IN LISTS reach_${lib})
        if(other IN_LIST libraries AND NOT other STREQUAL lib AND lib IN_LIST reach_${other})
          list(APPEND cycle ${other})
        endif()
      endforeach()
      list(JOIN cycle ", " cycle)
      list(APPEND errors "Library ${lib} depends on itself: a cycle among ${cycle}")
    endif()
  endforeach()
  foreach(lib IN LISTS models)
    if(Qt6::Widgets IN_LIST reach_${lib})
      _vsk_direct_deps(${lib} direct)
      set(through)
      foreach(dep IN LISTS direct)
        if(dep STREQUAL "Qt6::Widgets")
          list(APPEND through ${dep})
        elseif(TARGET ${dep})
          _vsk_reachable(${dep} dep_reach)
          if(Qt6::Widgets IN_LIST dep_reach)
            list(APPEND through ${dep})
          endif()
        endif()
      endforeach()
      list(JOIN through ", " through)
      list(APPEND errors "Model library ${lib} links Qt Widgets (through ${through}): model libraries must not use Qt Widgets")
    endif()
  endforeach()
  if(errors)
    list(JOIN errors "\n" errors)
    message(FATAL_ERROR "${errors}")
  endif()
endfunction()
# Checked once the whole project is read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vsk_check_libraries)

# The libraries and programs made in a folder and the folders below it; the
# folders in aSkipped (with theirs) are left out.
function(_vsk_built_targets dir skipped out)
  set(found)
  if(NOT dir IN_LIST skipped)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
        list(APPEND found ${target})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
      _vsk_built_targets(${sub} "${skipped}" more)
      list(APPEND found ${more})
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Writes the project's libraries and programs (tests, benchmarks and fuzz
# targets aside), one a line: name, kind (model, library or program) and the
# project's targets it links directly; and to sources_file, one a line, each
# one's name and its source files in the source tree (relative to it; files
# generated in the build folder are left out). tests/librules compares the
# graph with the one drawn in ARCHITECTURE.md and the links with the sources'
# includes.
function(vsk_write_library_graph file sources_file)
  set(skipped ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench ${PROJECT_SOURCE_DIR}/tests/fuzz)
  _vsk_built_targets(${PROJECT_SOURCE_DIR} "${skipped}" targets)
  get_property(models GLOBAL PROPERTY VSK_MODEL_LIBRARIES)
  set(lines)
  set(source_lines)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(kind program)
    elseif(target IN_LIST models)
      set(kind model)
    else()
      set(kind library)
    endif()
    _vsk_direct_deps(${target} deps)
    set(own)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST targets)
        list(APPEND own ${dep})
      endif()
    endforeach()
    list(JOIN own " " own)
    string(STRIP "${target} ${kind} ${own}" line)
    list(APPEND lines "${line}")
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE in_tree)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE generated)
      if(in_tree AND NOT generated)
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        list(APPEND files ${source})
      endif()
    endforeach()
    list(JOIN files " " files)
    list(APPEND source_lines "${target} ${files}")
  endforeach()
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}\n" @ONLY)
  list(JOIN source_lines "\n" text)
  file(CONFIGURE OUTPUT ${sources_file} CONTENT "${text}\n" @ONLY)
endfunction()

# One test executable per folder; run as a single ctest test (fast under the
# sanitizers). EACH_TEST: every test of the program a ctest test of its own
# ("name.Suite.Test"), for an executable whose tests run long, so that they
# run beside each other.
set(VSK_TEST_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VskTestList.cmake)
option(VSK_UNITY_TESTS "Compile the sources of each test program together, a few at a time" ON)
set(VSK_UNITY_BATCH 16 CACHE STRING "Sources of a test program or library compiled together at most")

# A unity build of a test program or library: its sources VSK_UNITY_BATCH at a time
# in one translation unit each (the headers read and the code they make
# compiled once a batch), by files in the build folder that include them by
# their paths in the source tree, as the checkout's root is on the include
# path: unlike CMake's own, which names them by absolute paths, the same in
# every checkout, so ccache shares them between checkouts in other folders.
# A source with options, definitions or precompiled headers of its own, one
# generated in the build folder, or one with SKIP_UNITY_BUILD_INCLUSION
# (file-local names that another source of its target has too) is compiled
# alone. Called at the end of the folder, once
# the sources' properties are set.
function(_vsk_unity name)
  get_target_property(sources ${name} SOURCES)
  set(batch)
  set(batches)
  set(count 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    set(alone OFF)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                     SKIP_PRECOMPILE_HEADERS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE generated)
    if(generated)
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    string(APPEND batch "#include \"${path}\"\n")
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR count "${count} + 1")
    if(count EQUAL VSK_UNITY_BATCH)
      list(APPEND batches "${batch}")
      set(batch)
      set(count 0)
    endif()
  endforeach()
  if(batch)
    list(APPEND batches "${batch}")
  endif()
  set(index 0)
  foreach(batch IN LISTS batches)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_unity_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "// The sources of ${name} compiled together (cmake/VskLibrary.cmake).\n${batch}" @ONLY)
    target_sources(${name} PRIVATE ${file})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

function(vsk_test name)
  cmake_parse_arguments(ARG "EACH_TEST" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(VSK_UNITY_TESTS)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    # (GCC warns of every test whose fixture is in an anonymous namespace of a
    # file other than the one compiled: here, of nearly every fixture)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vsk_unity [[${name}]])")
  endif()
  target_link_libraries(${name} PRIVATE vsk_test_main vsk_pdfworker_built ${ARG_DEPS} GTest::gtest GTest::gmock)
  # A program whose tests passed but some skipped exits with 77 (support/test_main.cpp):
  # ctest reports it as skipped, not as passed.
  set(environment "QT_QPA_PLATFORM=offscreen;VSK_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  set(properties TIMEOUT 900 SKIP_RETURN_CODE 77)
  if(ARG_EACH_TEST)
    # The tests as the program itself lists them, read when ctest starts
    # (cmake/VskTestList.cmake).
    list(JOIN properties " " properties)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(GENERATE OUTPUT ${file} CONTENT
"set(VSK_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(VSK_PREFIX [==[${name}.]==])
set(VSK_TESTS_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake]==])
set(VSK_LIST_TIMEOUT 300)
set(VSK_ENVIRONMENT [==[${environment}]==])
set(VSK_PROPERTIES [==[${properties}]==])
set(VSK_LISTED_BY [==[${file}]==])
include([==[${VSK_TEST_LIST_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" ${properties})
  endif()
  vsk_use_pch(${name} vsk_test_pch)
endfunction()

# Precompiled headers: the Qt headers nearly every file includes are compiled
# once and shared by every library (vsk_pch, clang only), and with GoogleTest
# by every test (vsk_test_pch). Only QtCore and QtGui: a library that must not
# use the widgets does not see them. GCC builds the tests' only: the libraries
# it compiles are those the user runs, each compiled as scripts/run compiles it.
option(VSK_PCH "Precompile the common headers once for all libraries (clang) and tests" ON)
set(VSK_PCH_HEADERS <QByteArray> <QHash> <QList> <QString> <QStringList> <QColor> <QFont> <QImage> <QPainter>
  <functional> <memory> <vector>)

# The header is taken from the precompiled file alone: a path to it of its own
# on the command line would keep ccache from sharing compilations between
# checkouts in other folders (ccache makes the file's path relative). GCC
# takes its own (-include of the header, the .gch found beside it).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

function(vsk_use_pch target pch)
  if(NOT VSK_PCH)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(options -Xclang -fno-pch-timestamp)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND pch STREQUAL "vsk_test_pch")
    set(options)
  else()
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
    target_compile_options(${pch} PRIVATE ${options})
    # Compiled anew in every build folder (it holds the folder's paths), with
    # a checksum beside it that ccache takes in its place (see the script).
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF CXX_COMPILER_LAUNCHER
      "sh;${PROJECT_SOURCE_DIR}/cmake/pch_checksum.sh;${PROJECT_SOURCE_DIR};${CMAKE_BINARY_DIR}")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  target_compile_options(${target} PRIVATE ${options})
endfunction()
