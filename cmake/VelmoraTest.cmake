# velmora_add_test: the one way a test is registered with CTest.
#
# Names: every test is called tst_<folder>_<unit>, where <folder> is the folder of the
# CMakeLists.txt that registers it, below tests/ (or below the repository root for a folder outside
# tests/), with "/" written "_" (tests/kit/data -> kit_data, packaging -> packaging), and <unit>
# says what it tests, usually the name of its source without "tst_": tests/app/tst_login.cpp is
# tst_app_login. The checks of the project's shell scripts in tests/scripts/ are a kind of their
# own, script_<unit>: they are shell scripts themselves, build nothing and are left out of the
# sanitizer run of ./test. A name that breaks the rule stops the configure.
#
#   velmora_add_test(<name> SOURCES <file>... [LIBS <library>...] [<common options>])
#       builds the Qt Test executable <name> (linked with testsupport) and runs it
#   velmora_add_test(<name> RUN <test executable> [ARGS <argument>...] [<common options>])
#       runs an executable of an earlier velmora_add_test once more, e.g. under another locale
#   velmora_add_test(<name> COMMAND <program> [ARGS <argument>...] [<common options>])
#       runs a program or script that is not built here
#
#   common options:
#     ENVIRONMENT <VAR=value>...   added to (and overriding) the environment every test gets:
#                                  QT_QPA_PLATFORM=offscreen and VELMORA_SOURCE_DIR
#     TIMEOUT <seconds>            600 unless given
#     SKIP_RETURN_CODE <code>      the exit code that means "skipped"
function(velmora_add_test name)
  cmake_parse_arguments(T "" "RUN;COMMAND;TIMEOUT;SKIP_RETURN_CODE" "SOURCES;LIBS;ARGS;ENVIRONMENT" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velmora_add_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.")
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  string(REPLACE "/" "_" folder "${folder}")
  if(folder STREQUAL "scripts")
    set(prefix "script_")
  else()
    set(prefix "tst_${folder}_")
  endif()
  string(LENGTH "${prefix}" prefix_length)
  string(SUBSTRING "${name}" 0 ${prefix_length} start)
  if(NOT start STREQUAL prefix OR NOT name MATCHES "^[a-z0-9_]+$" OR name STREQUAL prefix)
    message(FATAL_ERROR "velmora_add_test(${name}): a test here is named ${prefix}<unit> "
                        "(lower case, digits and _); see cmake/VelmoraTest.cmake")
  endif()

  if(T_SOURCES)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test testsupport ${T_LIBS})
    set(command ${name})
  elseif(T_RUN)
    set(command ${T_RUN})
  elseif(T_COMMAND)
    set(command ${T_COMMAND})
  else()
    message(FATAL_ERROR "velmora_add_test(${name}): give SOURCES, RUN or COMMAND")
  endif()
  add_test(NAME ${name} COMMAND ${command} ${T_ARGS})

  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set(environment QT_QPA_PLATFORM=offscreen VELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR} ${T_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${T_TIMEOUT})
  if(DEFINED T_SKIP_RETURN_CODE)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${T_SKIP_RETURN_CODE})
  endif()
endfunction()
