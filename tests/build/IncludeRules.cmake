# The arrows between the rooms, read from the #include lines (cmake -P, with
# -DTRV_SOURCE_DIR=<source folder>):
# - no header of check/ includes a header of configurator/: the check sits
#   beneath the host that shows and prints it;
# - ConfigurationCheck and PkiTreeCheck do not include each other: the check
#   calls its PKI part, which takes the item ids from CheckItems.h;
# - nothing outside plugin/ includes a file of plugin/: the host interfaces
#   live in interfaces/. The suites (tests/) are left out, they test the
#   plug-in's class itself.
# Every broken rule is named with the file and the include.
cmake_minimum_required(VERSION 3.24)
if(NOT TRV_SOURCE_DIR)
    message(FATAL_ERROR "TRV_SOURCE_DIR is not set")
endif()

set(failures)

# The files named by the #include lines of file, as written.
function(includes_of file out)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(names)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# The base names of the files in folder (and below).
function(names_in folder out)
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${folder}/*)
    set(names)
    foreach(f IN LISTS files)
        get_filename_component(name ${f} NAME)
        list(APPEND names ${name})
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# The rooms: top-level folders with a CMakeLists.txt (a build folder has none).
file(GLOB tops LIST_DIRECTORIES true ${TRV_SOURCE_DIR}/*)
set(rooms)
foreach(top IN LISTS tops)
    if(IS_DIRECTORY ${top} AND EXISTS ${top}/CMakeLists.txt)
        get_filename_component(room ${top} NAME)
        list(APPEND rooms ${room})
    endif()
endforeach()

# check/ headers against configurator/ headers.
names_in(${TRV_SOURCE_DIR}/configurator configurator_names)
list(FILTER configurator_names INCLUDE REGEX "\\.h$")
file(GLOB check_headers ${TRV_SOURCE_DIR}/check/*.h)
foreach(header IN LISTS check_headers)
    includes_of(${header} included)
    foreach(name IN LISTS included)
        get_filename_component(base "${name}" NAME)
        if(base IN_LIST configurator_names OR name MATCHES "(^|/)configurator/")
            file(RELATIVE_PATH rel ${TRV_SOURCE_DIR} ${header})
            list(APPEND failures "${rel} includes ${name} of configurator/")
        endif()
    endforeach()
endforeach()

# ConfigurationCheck and PkiTreeCheck, wherever they are.
foreach(pair "ConfigurationCheck;PkiTreeCheck" "PkiTreeCheck;ConfigurationCheck")
    list(GET pair 0 from)
    list(GET pair 1 to)
    set(${from}_includes_${to} FALSE)
    foreach(room IN LISTS rooms)
        file(GLOB sources ${TRV_SOURCE_DIR}/${room}/${from}.h ${TRV_SOURCE_DIR}/${room}/${from}.cpp)
        foreach(source IN LISTS sources)
            includes_of(${source} included)
            foreach(name IN LISTS included)
                get_filename_component(base "${name}" NAME)
                if(base STREQUAL "${to}.h")
                    set(${from}_includes_${to} TRUE)
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(ConfigurationCheck_includes_PkiTreeCheck AND PkiTreeCheck_includes_ConfigurationCheck)
    list(APPEND failures "ConfigurationCheck and PkiTreeCheck include each other")
endif()

# Files of plugin/ included from any other room.
names_in(${TRV_SOURCE_DIR}/plugin plugin_names)
foreach(room IN LISTS rooms)
    if(room STREQUAL "plugin" OR room STREQUAL "tests")
        continue()
    endif()
    file(GLOB_RECURSE sources ${TRV_SOURCE_DIR}/${room}/*.h ${TRV_SOURCE_DIR}/${room}/*.cpp)
    foreach(source IN LISTS sources)
        includes_of(${source} included)
        foreach(name IN LISTS included)
            get_filename_component(base "${name}" NAME)
            if(base IN_LIST plugin_names OR name MATCHES "(^|/)plugin/")
                file(RELATIVE_PATH rel ${TRV_SOURCE_DIR} ${source})
                list(APPEND failures "${rel} includes ${name} of plugin/")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Includes against the rooms' order:\n  ${text}")
endif()
message(STATUS "The includes keep the rooms' order")
