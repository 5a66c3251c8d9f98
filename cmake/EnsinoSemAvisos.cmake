# cmake -DPROGRAMA=test -P EnsinoSemAvisos.cmake
# Runs a test of windows and fails it on any Qt warning, wherever it comes from: an object made
# on the wrong thread, a connection to nothing, a bad layout. QT_MESSAGE_PATTERN (set by
# ensino_add_test) marks every warning "[aviso Qt]". QT_FATAL_WARNINGS cannot do this on the
# offscreen platform the tests use: the platform itself warns that it does not support some
# window calls ("This plugin does not support propagateSizeHints()", "... raise()"), and with
# QT_FATAL_WARNINGS the first of those aborts every test that shows a window. Those, and only
# those, are let through.
execute_process(COMMAND ${PROGRAMA} OUTPUT_VARIABLE saida ERROR_VARIABLE saida RESULT_VARIABLE status)
message("${saida}")
string(REPLACE ";" "," saida "${saida}")
string(REGEX MATCHALL "\\[aviso Qt\\] [^\n]*" avisos "${saida}")
set(inesperados)
foreach(aviso IN LISTS avisos)
    if(NOT aviso MATCHES "^\\[aviso Qt\\] This plugin does not support [A-Za-z]+\\(\\)$")
        list(APPEND inesperados "${aviso}")
    endif()
endforeach()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "O teste terminou com ${status}.")
endif()
if(inesperados)
    list(REMOVE_DUPLICATES inesperados)
    list(JOIN inesperados "\n  " lista)
    message(FATAL_ERROR "Avisos do Qt durante o teste:\n  ${lista}")
endif()
