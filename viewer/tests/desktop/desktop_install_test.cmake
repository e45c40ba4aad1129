# Installs the build into a scratch prefix and checks the desktop integration
# as a desktop would use it: the files in their freedesktop places, the
# application entry accepted by desktop-file-validate, the board types told
# apart by GLib's reader of the compiled type database (the one GNOME's file
# manager uses), and the thumbnailer's own command line, run as a file
# manager runs it, writing a 256-pixel PNG of a KiCad demo board.
#   cmake -DBUILD_DIR=<build tree> -DSCRATCH=<scratch folder> -DSOURCE_DIR=<source tree>
#         -DDEMO_BOARD=<a .kicad_pcb> -P desktop_install_test.cmake

foreach(variable BUILD_DIR SCRATCH SOURCE_DIR DEMO_BOARD)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
if(NOT EXISTS ${DEMO_BOARD})
  message(FATAL_ERROR "${DEMO_BOARD} is missing (scripts/deps installs kicad-demos)")
endif()

file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
set(share ${prefix}/share)
file(MAKE_DIRECTORY ${SCRATCH}/home ${SCRATCH}/files)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${errors}")
endif()

foreach(file bin/tarvik3d
             share/applications/tarvik3d.desktop
             share/mime/packages/tarvik3d.xml
             share/thumbnailers/tarvik3d.thumbnailer
             share/icons/hicolor/scalable/apps/tarvik3d.svg
             share/icons/hicolor/256x256/apps/tarvik3d.png
             share/man/man1/tarvik3d.1
             share/tarvik3d/intro.xml)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install tree lacks ${file}")
  endif()
endforeach()

# Runs a command; it must succeed and print nothing on standard error.
function(run_quietly what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT "${errors}" STREQUAL "")
    message(FATAL_ERROR "${what} failed (${result}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_quietly("desktop-file-validate" desktop-file-validate ${share}/applications/tarvik3d.desktop)
if(NOT "${output}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()

# The names each entry gives: the icon the theme holds, the types the
# package defines.
file(READ ${share}/applications/tarvik3d.desktop entry)
file(READ ${share}/thumbnailers/tarvik3d.thumbnailer thumbnailer)
foreach(text IN ITEMS "${entry}" "${thumbnailer}")
  if(NOT text MATCHES "\nMimeType=application/x-kicad-pcb;application/x-tarvik3d-board\\+xml;\n")
    message(FATAL_ERROR "the desktop entry or the thumbnailer lacks the board types:\n${text}")
  endif()
endforeach()
if(NOT entry MATCHES "\nIcon=tarvik3d\n")
  message(FATAL_ERROR "the desktop entry names another icon:\n${entry}")
endif()

# The type database compiled with the package in it, and the types GLib
# gives: by name, by content where the name says nothing, and ordinary XML
# left alone. (GLib trusts an unambiguous name, so a board called *.xml is
# XML to it; readers that use root-XML rules tell it by its BOARD element.)
run_quietly("update-mime-database" ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${SCRATCH}/home XDG_DATA_DIRS=${share}:/usr/share
            update-mime-database ${share}/mime)
file(READ ${share}/mime/XMLnamespaces namespaces)
if(NOT namespaces MATCHES "BOARD application/x-tarvik3d-board\\+xml")
  message(FATAL_ERROR "the root element rule is not in the database:\n${namespaces}")
endif()
set(files ${SCRATCH}/files)
file(COPY ${SOURCE_DIR}/assets/intro.xml DESTINATION ${files})
file(RENAME ${files}/intro.xml ${files}/xml-board)
file(WRITE ${files}/other-xml "<?xml version=\"1.0\"?>\n<WORLD><BOARD/></WORLD>\n")
file(COPY ${DEMO_BOARD} DESTINATION ${files})
get_filename_component(demo_name ${DEMO_BOARD} NAME)
file(COPY ${DEMO_BOARD} DESTINATION ${SCRATCH})
file(RENAME ${SCRATCH}/${demo_name} ${files}/kicad-board)
foreach(case "xml-board=application/x-tarvik3d-board+xml" "other-xml=application/xml"
             "${demo_name}=application/x-kicad-pcb" "kicad-board=application/x-kicad-pcb")
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 expected)
  run_quietly("gio info ${name}"
              ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${SCRATCH}/home XDG_DATA_DIRS=${share}:/usr/share
              gio info -a standard::content-type ${files}/${name})
  if(NOT output MATCHES "standard::content-type: ([^\n]*)")
    message(FATAL_ERROR "gio info ${name} gave no type:\n${output}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "${name} is ${CMAKE_MATCH_1}, not ${expected}")
  endif()
endforeach()

# The thumbnailer's Exec line with %s, %i and %o replaced as a file manager
# replaces them, the program found on PATH, no display, in a folder of its own.
if(NOT thumbnailer MATCHES "\nExec=([^\n]*)\n")
  message(FATAL_ERROR "the thumbnailer has no Exec line:\n${thumbnailer}")
endif()
separate_arguments(command UNIX_COMMAND "${CMAKE_MATCH_1}")
set(preview ${SCRATCH}/thumbnails/preview.png)
file(MAKE_DIRECTORY ${SCRATCH}/thumbnails)
list(TRANSFORM command REPLACE "^%s$" "256")
list(TRANSFORM command REPLACE "^%i$" "${files}/${demo_name}")
list(TRANSFORM command REPLACE "^%o$" "${preview}")
set(asan_options "detect_leaks=0")
if(DEFINED ENV{ASAN_OPTIONS} AND NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(asan_options "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
string(TIMESTAMP start "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY "PATH=${prefix}/bin:$ENV{PATH}"
                        ASAN_OPTIONS=${asan_options} ${command}
                WORKING_DIRECTORY ${SCRATCH}/home
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(TIMESTAMP end "%s")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the thumbnailer (${command}) failed (${result}):\n${output}${errors}")
endif()
file(GLOB left ${SCRATCH}/thumbnails/*)
if(NOT left STREQUAL preview)
  message(FATAL_ERROR "the thumbnailer left ${left}, not just ${preview}")
endif()
# The PNG signature, then the IHDR chunk's width and height.
file(READ ${preview} header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)$")
  message(FATAL_ERROR "${preview} is no PNG: ${header}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "00000100" OR NOT CMAKE_MATCH_2 STREQUAL "00000100")
  message(FATAL_ERROR "${preview} is not 256 x 256 pixels: ${header}")
endif()
math(EXPR seconds "${end} - ${start}")
message(STATUS "the thumbnail of ${demo_name} took about ${seconds} s")
file(REMOVE_RECURSE ${SCRATCH})
