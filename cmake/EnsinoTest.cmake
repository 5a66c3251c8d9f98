# The test programs live in a folder of their own, away from the programs: a program reads
# Kolv.ini from its own folder, and build/bin may hold the demonstration's (scripts/run writes
# it). A test reads only the configuration files it writes itself. The tests that run ensino-cli
# or the program run the copies made here, beside them, for the same reason.
set(ENSINO_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)
file(MAKE_DIRECTORY ${ENSINO_TEST_BIN_DIR})
# Qt wants a private runtime folder and warns without one; a warning fails a GUI test.
set(ENSINO_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${ENSINO_TEST_RUNTIME_DIR})
file(CHMOD ${ENSINO_TEST_RUNTIME_DIR} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# ensino_add_test(NAME [LOCALES] [GUI] [LOCALE locale] SOURCES files... LIBS libs...)
# One QtTest executable registered with CTest. Widgets run on the offscreen platform and the
# locale is pinned so that number formats do not depend on the machine; user settings and caches
# (the private Firebird root) go to a folder of the build, never to the real user's.
# LOCALES: what the test checks may depend on the locale (reports, workbooks, CSV, the command
#   line, windows): it is registered once more as NAME_pt_BR, run under pt_BR.UTF-8 (the users'
#   machines: "1.234,56", Portuguese system messages) with folders of its own, labelled "pt_BR".
# LOCALE: the one locale the test runs under, instead of C.UTF-8.
# GUI: any Qt warning fails the test, so that an object made on the wrong thread, a bad
#   connection or a layout fault cannot pass unnoticed (cmake/EnsinoSemAvisos.cmake says why this
#   is not QT_FATAL_WARNINGS).
# Each test's local engines share a lock folder of their own (Firebird makes the last part of
# the path, not its parents). The machine's /tmp/firebird is shared by every local Firebird
# process, and a process killed or stopped while it holds one of the engine's shared-memory
# mutexes there (several tests kill programs on purpose) leaves every other process that opens
# a database waiting for it forever; a test's processes still share one folder among them.
set(ENSINO_TEST_LOCK_DIR ${CMAKE_BINARY_DIR}/test-tmp/firebird-lock)
file(MAKE_DIRECTORY ${ENSINO_TEST_LOCK_DIR})

function(ensino_add_test name)
    cmake_parse_arguments(ARG "LOCALES;GUI" "LOCALE" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LOCALE)
        set(ARG_LOCALE C.UTF-8)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ENSINO_TEST_BIN_DIR})
    set(extra ";XDG_RUNTIME_DIR=${ENSINO_TEST_RUNTIME_DIR}")
    set(comando ${name})
    if(ARG_GUI)
        string(APPEND extra ";QT_MESSAGE_PATTERN=%{if-warning}[aviso Qt] %{endif}%{if-critical}[aviso Qt] %{endif}%{message}")
        set(comando ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:${name}> -P ${PROJECT_SOURCE_DIR}/cmake/EnsinoSemAvisos.cmake)
    endif()
    add_test(NAME ${name} COMMAND ${comando})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${ARG_LOCALE};LANG=${ARG_LOCALE};ENSINO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-tmp/config;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-tmp/cache;FIREBIRD_LOCK=${ENSINO_TEST_LOCK_DIR}/${name}${extra}"
        TIMEOUT 600)
    if(ARG_LOCALES)
        set(tmp ${CMAKE_BINARY_DIR}/test-tmp-pt_BR)
        add_test(NAME ${name}_pt_BR COMMAND ${comando})
        set_tests_properties(${name}_pt_BR PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=pt_BR.UTF-8;LANG=pt_BR.UTF-8;ENSINO_TEST_TMP=${tmp};XDG_CONFIG_HOME=${tmp}/config;XDG_CACHE_HOME=${tmp}/cache;FIREBIRD_LOCK=${ENSINO_TEST_LOCK_DIR}/${name}_pt_BR${extra}"
            LABELS pt_BR
            TIMEOUT 600)
    endif()
endfunction()

# ensino_add_tests(PREFIX [LOCALES] [GUI] [EXCEPT names...] LIBS libs...)
# One test (ensino_add_test) for each tst_*.cpp of the calling folder, named PREFIX_<file name>,
# but the files named in EXCEPT (without their ending), which the folder registers itself.
function(ensino_add_tests prefix)
    cmake_parse_arguments(ARG "LOCALES;GUI" "" "EXCEPT;LIBS" ${ARGN})
    set(opcoes)
    foreach(opcao IN ITEMS LOCALES GUI)
        if(ARG_${opcao})
            list(APPEND opcoes ${opcao})
        endif()
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME_WE)
        if(NOT name IN_LIST ARG_EXCEPT)
            ensino_add_test(${prefix}_${name} ${opcoes} SOURCES ${source} LIBS ${ARG_LIBS})
        endif()
    endforeach()
endfunction()

# The copies of the programs beside the tests (and the help pages beside the program, where it
# looks for them). A test that runs a program depends on ensino_programas_teste.
add_custom_command(
    OUTPUT ${ENSINO_TEST_BIN_DIR}/ensino-cli ${ENSINO_TEST_BIN_DIR}/ensino
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:ensino-cli> $<TARGET_FILE:ensino>
            ${ENSINO_TEST_BIN_DIR}
    DEPENDS ensino-cli ensino $<TARGET_FILE:ensino-cli> $<TARGET_FILE:ensino>
    VERBATIM)
add_custom_target(ensino_programas_teste
    DEPENDS ${ENSINO_TEST_BIN_DIR}/ensino-cli ${ENSINO_TEST_BIN_DIR}/ensino
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/bin/KOLV_HELP_ENSINO
            ${ENSINO_TEST_BIN_DIR}/KOLV_HELP_ENSINO
    VERBATIM)
add_dependencies(ensino_programas_teste ensino_help)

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
    add_dependencies(${name} ensino_programas_teste)
    get_test_property(${name} ENVIRONMENT environment)
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED firebird_server
        LABELS server
        ENVIRONMENT "${environment};ENSINO_FB_SERVER_DIR=${ENSINO_FB_SERVER_DIR};ENSINO_BIN_DIR=${ENSINO_TEST_BIN_DIR};ENSINO_SCRIPTS_DIR=${PROJECT_SOURCE_DIR}/scripts")
endfunction()

# ensino_verificacao_vazamentos_sem_tls(tests...)
# For tests whose texts make the engine load its character-set library on the main thread: the
# leak checker of this compiler keeps a garbage record of that library's thread-local block and
# crashes reading it at exit, after every test passed. Without thread-local roots the check still
# runs and can only report more, never less; what it then reports wrongly (blocks the loader and
# GLib keep in thread-local storage) is suppressed by name in scripts/lsan.supp.
function(ensino_verificacao_vazamentos_sem_tls)
    if(NOT ENSINO_SANITIZE)
        return()
    endif()
    foreach(teste IN LISTS ARGN)
        set_property(TEST ${teste} APPEND PROPERTY ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=string_append::use_tls=0")
    endforeach()
endfunction()
