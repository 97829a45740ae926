# The source folders form a ladder: a folder may include headers only from itself and the
# folders it is declared to use (and, through them, the folders they use), so that no include
# points up or across and no cycle can form between the folders' libraries.
#
# In a CMake project: declare each folder with tessaline_source_folder(), then call
# tessaline_check_source_folders(). As a script, with the folders given as blank-separated
# "folder=used,used" entries:
#   cmake -DSOURCE_DIR=dir "-DFOLDERS=low mid=low high=mid,low" -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)

function(tessaline_source_folder folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
    list(JOIN arg_USES "," uses)
    set_property(GLOBAL APPEND PROPERTY TESSALINE_SOURCE_FOLDERS "${folder}=${uses}")
endfunction()

# Fails with every include that leaves the folders a source may use.
function(tessaline_check_layers source_dir entries)
    set(folders "")
    foreach(entry IN LISTS entries)
        string(REPLACE "=" ";" parts "${entry}")
        list(GET parts 0 folder)
        set(uses "")
        list(LENGTH parts count)
        if(count GREATER 1)
            list(GET parts 1 uses)
            string(REPLACE "," ";" uses "${uses}")
        endif()
        list(APPEND folders "${folder}")
        set("uses_${folder}" "${uses}")
    endforeach()

    set(problems "")
    foreach(folder IN LISTS folders)
        # What the folder may include: itself and everything below the folders it uses.
        set(allowed "${folder}")
        set(pending "${uses_${folder}}")
        while(pending)
            list(POP_FRONT pending next)
            if(NOT next IN_LIST allowed)
                list(APPEND allowed "${next}")
                list(APPEND pending ${uses_${next}})
            endif()
        endwhile()

        file(GLOB_RECURSE sources RELATIVE "${source_dir}"
            "${source_dir}/${folder}/*.h" "${source_dir}/${folder}/*.cpp")
        foreach(source IN LISTS sources)
            file(STRINGS "${source_dir}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
            foreach(include IN LISTS includes)
                string(REGEX MATCH "\"([^\"/]+)/[^\"]+\"" header "${include}")
                set(header_folder "${CMAKE_MATCH_1}")
                if(header_folder IN_LIST folders AND NOT header_folder IN_LIST allowed)
                    string(REPLACE "\"" "" header "${header}")
                    list(APPEND problems "${source} includes ${header}")
                endif()
            endforeach()
        endforeach()
    endforeach()

    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "An include points up or across the source folders:\n  ${text}")
    endif()
endfunction()

function(tessaline_check_source_folders source_dir)
    get_property(entries GLOBAL PROPERTY TESSALINE_SOURCE_FOLDERS)
    tessaline_check_layers("${source_dir}" "${entries}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    separate_arguments(folders UNIX_COMMAND "${FOLDERS}")
    tessaline_check_layers("${SOURCE_DIR}" "${folders}")
endif()
