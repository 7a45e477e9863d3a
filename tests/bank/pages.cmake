# The transfer page, the funds panel and the keypad against the scripted counter.
if(TARGET lumotestkit)
    foreach(name tst_banktransfer tst_moneymodule tst_keybord)
        if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
            lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                          LIBS lumotrade simcounter lumotestkit GUI)
        endif()
    endforeach()
    # The page test once more, from a folder without the password encoder,
    # for the one case that needs it missing: nothing is sent.
    add_executable(tst_banktransfer_noencoder ${CMAKE_CURRENT_LIST_DIR}/tst_banktransfer.cpp)
    target_link_libraries(tst_banktransfer_noencoder PRIVATE Qt5::Test lumotrade simcounter lumotestkit)
    target_include_directories(tst_banktransfer_noencoder PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    set_target_properties(tst_banktransfer_noencoder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/noencoder)
    add_test(NAME tst_banktransfer_noencoder COMMAND ${LUMO_GUI_RUN} $<TARGET_FILE:tst_banktransfer_noencoder> noEncoderSendsNothing)
    set_tests_properties(tst_banktransfer_noencoder PROPERTIES LABELS gui TIMEOUT 300
                         ENVIRONMENT "LUMO_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endif()
