# Funds and shares: the cell rules, the page, its table dialogs and the field meanings.
lumo_add_test(tst_fundssharerows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fundssharerows.cpp LIBS lumocore)
if(TARGET lumotestkit)
    foreach(name tst_capitalstock tst_fundsdialogs tst_fieldsmeaning)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
endif()
