# Order-form rules without widgets.
foreach(name boardrules ordertypes requiredmarket quantities batchsplit)
    lumo_add_test(tst_${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp LIBS lumocore)
endforeach()
