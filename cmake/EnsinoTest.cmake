# ensino_add_test(NAME SOURCES files... LIBS libs...)
# One QtTest executable registered with CTest. Widgets run on the offscreen platform and the
# locale is pinned so that number formats do not depend on the machine; user settings and caches
# (the private Firebird root) go to a folder of the build, never to the real user's.
function(ensino_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;ENSINO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-tmp/config;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-tmp/cache"
        TIMEOUT 600)
endfunction()

# The tests labelled "server" share one private Firebird server (scripts/firebird-server),
# started once before the first of them and stopped after the last, also when one fails.
set(ENSINO_FB_SERVER_DIR ${CMAKE_BINARY_DIR}/firebird-server)
add_test(NAME firebird_server_start COMMAND ${PROJECT_SOURCE_DIR}/scripts/firebird-server start ${ENSINO_FB_SERVER_DIR})
add_test(NAME firebird_server_stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/firebird-server stop ${ENSINO_FB_SERVER_DIR})
set_tests_properties(firebird_server_start PROPERTIES FIXTURES_SETUP firebird_server LABELS server TIMEOUT 120)
set_tests_properties(firebird_server_stop PROPERTIES FIXTURES_CLEANUP firebird_server LABELS server TIMEOUT 60)

# ensino_add_server_test(NAME SOURCES files... LIBS libs...)
# A test that reaches the private server: its folder is in ENSINO_FB_SERVER_DIR (the address in
# "endereco", the SYSDBA password in "sysdba.senha"); the programs under test in ENSINO_BIN_DIR.
# The fixture stays up for the whole run: its tests may run at the same time, each on databases
# of its own.
function(ensino_add_server_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    ensino_add_test(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    get_test_property(${name} ENVIRONMENT environment)
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED firebird_server
        LABELS server
        ENVIRONMENT "${environment};ENSINO_FB_SERVER_DIR=${ENSINO_FB_SERVER_DIR};ENSINO_BIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY};ENSINO_SCRIPTS_DIR=${PROJECT_SOURCE_DIR}/scripts")
endfunction()
