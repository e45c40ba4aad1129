# Installs the build into a scratch prefix and runs the installed tarvik3d from
# a folder of its own with no X display, on the bundled board where it is
# installed and on a copy of it in a folder without models. Either way the
# program must find its models in the installed share/tarvik3d: every model it
# reports missing must be one that the installed library lacks too.
#   cmake -DBUILD_DIR=<build tree> -DSCRATCH=<scratch folder> -P install_tree_test.cmake

foreach(variable BUILD_DIR SCRATCH)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
set(elsewhere ${SCRATCH}/elsewhere)
set(boards ${SCRATCH}/boards)
file(MAKE_DIRECTORY ${elsewhere} ${boards})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${errors}")
endif()

set(program ${prefix}/bin/tarvik3d)
set(library ${prefix}/share/tarvik3d)
foreach(file ${program} ${library}/intro.xml ${library}/font.xgl ${library}/unknown.xgl)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the install tree lacks ${file}")
  endif()
endforeach()
file(COPY ${library}/intro.xml DESTINATION ${boards})

# Runs the installed program with the given arguments; it must succeed, and
# each model it names as missing must be absent from the installed library.
# As for every program the tests start: no leak check of the program itself,
# whose GL driver is unloaded at exit (in the sanitizer build).
set(asan_options "detect_leaks=0")
if(DEFINED ENV{ASAN_OPTIONS} AND NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(asan_options "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()

function(run_installed)
  list(JOIN ARGN " " command)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ASAN_OPTIONS=${asan_options} ${program} ${ARGN}
                  WORKING_DIRECTORY ${elsewhere}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "tarvik3d ${command}: exit ${result}\n${output}${errors}")
  endif()
  string(REGEX MATCHALL "no model file [^\n]* \\(" warnings "${errors}")
  foreach(warning IN LISTS warnings)
    string(REGEX REPLACE "^no model file (.*) \\($" "\\1" model "${warning}")
    if(EXISTS ${library}/${model})
      message(FATAL_ERROR "tarvik3d ${command} did not find the installed ${model}:\n${errors}")
    endif()
  endforeach()
endfunction()

foreach(board ${library}/intro.xml ${boards}/intro.xml)
  run_installed(--info ${board})
  run_installed(--render ${SCRATCH}/view.png --width 64 --height 48 ${board})
  if(NOT EXISTS ${SCRATCH}/view.png)
    message(FATAL_ERROR "tarvik3d --render ${board} wrote no picture")
  endif()
  file(REMOVE ${SCRATCH}/view.png)
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
