# Creates the sample course's two demo learners in RECORDS_DIR (else COURSE_DIR) unless their
# records exist already, so that rebuilding never throws away progress made while playing the
# build tree's course.
#   1001: no password.   1002: password TESSA.
if(NOT RECORDS_DIR)
    set(RECORDS_DIR "${COURSE_DIR}")
endif()
file(MAKE_DIRECTORY "${RECORDS_DIR}")
foreach(learner "1001" "1002:TESSA")
    string(REPLACE ":" ";" parts "${learner}")
    list(GET parts 0 number)
    if(EXISTS "${RECORDS_DIR}/${number}.NAM")
        continue()
    endif()
    set(command "${LEARNER_TOOL}" create "${number}" --course "${COURSE_DIR}"
        --records "${RECORDS_DIR}")
    list(LENGTH parts count)
    if(count GREATER 1)
        list(GET parts 1 password)
        list(APPEND command --password "${password}")
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not create the demo learner ${number}")
    endif()
endforeach()
