# Lays out an example course of the author's guide as an author would have it (its files, and
# the window pictures that make-sample-course draws for its file stub) in WORK_DIR, checks it
# clean, walks every unit of its unit-title list to the summary and, when it has tests, takes
# each unit's test with the right answers, which score every point the questions offer.
#   cmake -DEXAMPLE_DIR=... -DWORK_DIR=... -DCHECK_TOOL=... -DPICTURE_TOOL=... -P example_course.cmake

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB example_files ${EXAMPLE_DIR}/*)
file(COPY ${example_files} DESTINATION ${WORK_DIR})

file(STRINGS ${EXAMPLE_DIR}/XQNSETUP.INI stub_line REGEX "^File Stub=")
string(REGEX REPLACE "^File Stub=([^\r]*).*" "\\1" stub "${stub_line}")
if(stub STREQUAL "")
    message(FATAL_ERROR "${EXAMPLE_DIR}/XQNSETUP.INI names no File Stub")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        ${PICTURE_TOOL} --window-pictures ${stub} ${WORK_DIR}
                RESULT_VARIABLE drawn ERROR_VARIABLE drawing_errors)
if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "The window pictures were not drawn: ${drawing_errors}")
endif()

execute_process(COMMAND ${CHECK_TOOL} --course ${WORK_DIR}
                RESULT_VARIABLE checked OUTPUT_VARIABLE check_output)
if(NOT checked EQUAL 0 OR NOT check_output MATCHES "^No problems found in ")
    message(FATAL_ERROR "The example course is not clean (status ${checked}):\n${check_output}")
endif()

file(STRINGS ${EXAMPLE_DIR}/menuname.txt unit_titles REGEX ".")
list(LENGTH unit_titles unit_count)
if(unit_count EQUAL 0)
    message(FATAL_ERROR "${EXAMPLE_DIR}/menuname.txt names no unit")
endif()
foreach(unit RANGE 1 ${unit_count})
    execute_process(COMMAND ${CHECK_TOOL} walk ${unit} --course ${WORK_DIR}
                    RESULT_VARIABLE walked OUTPUT_VARIABLE walk_output ERROR_VARIABLE walk_errors)
    # Qt's note about its runtime folder, which a test machine may lack, is no message of the walk.
    string(REGEX REPLACE "QStandardPaths:[^\n]*\n?" "" walk_errors "${walk_errors}")
    if(NOT walked EQUAL 0 OR NOT walk_output MATCHES "{\"step\":\"summary\",\"Unit\":${unit}}\n$"
       OR NOT walk_errors STREQUAL "")
        message(FATAL_ERROR
            "Unit ${unit} does not walk to its summary (status ${walked}):\n"
            "${walk_output}${walk_errors}")
    endif()
endforeach()
if(EXISTS ${EXAMPLE_DIR}/testinfo.inf)
    foreach(unit RANGE 1 ${unit_count})
        execute_process(COMMAND ${CHECK_TOOL} test unit ${unit} --answers right --course ${WORK_DIR}
                        RESULT_VARIABLE tested OUTPUT_VARIABLE test_output)
        if(NOT tested EQUAL 0 OR test_output MATCHES "\"Loaded\":false"
           OR NOT test_output MATCHES "\"Scores\":\\[(null|100)(,(null|100))*\\]")
            message(FATAL_ERROR
                "The right answers to unit ${unit}'s test do not score in full (status ${tested}):\n"
                "${test_output}")
        endif()
    endforeach()
endif()
message(STATUS "${EXAMPLE_DIR}: clean, ${unit_count} unit(s) walked to the summary")
