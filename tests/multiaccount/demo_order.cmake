# The demo host's --order drives the multi-account page: with a code in the
# params, every logged-in account's order goes out ("410411" in the page's
# send lines). Included by tests/multiaccount/CMakeLists.txt; run with -P it
# is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
    file(REMOVE ${PNG})
    execute_process(COMMAND ${DEMO} --module md_dzhbuy --params "{\"code\":\"600000\"}" --order 300 --screenshot ${PNG}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
    if(NOT rc EQUAL 0)
        message("${out}${err}")
        message(FATAL_ERROR "lumodemo failed: ${rc}")
    endif()
    string(REGEX MATCHALL "CMultipleAccountTrade-request : 410411" orders "${out}${err}")
    list(LENGTH orders count)
    if(NOT count EQUAL 3)
        message("${out}${err}")
        message(FATAL_ERROR "the multi-account page sent ${count} orders, not one for each of the 3 accounts")
    endif()
    message("multi-account orders sent: ${count}")
    return()
endif()

if(TARGET lumodemo)
    add_test(NAME demo_multiaccount_order
        COMMAND ${LUMO_GUI_RUN} ${CMAKE_COMMAND} -DDEMO=$<TARGET_FILE:lumodemo>
                -DPNG=${CMAKE_CURRENT_BINARY_DIR}/demo_multiaccount_order.png -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(demo_multiaccount_order PROPERTIES LABELS gui TIMEOUT 120
        ENVIRONMENT "LUMOTRADE_HOME=${CMAKE_CURRENT_BINARY_DIR}/demo-home;QT_XCB_GL_INTEGRATION=none")
endif()
