# ensino_add_test(NAME SOURCES files... LIBS libs...)
# One QtTest executable registered with CTest. Widgets run on the offscreen platform and the
# locale is pinned so that number formats do not depend on the machine; user settings go to a
# folder of the build, never to the real user's.
function(ensino_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;ENSINO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-tmp/config"
        TIMEOUT 600)
endfunction()
