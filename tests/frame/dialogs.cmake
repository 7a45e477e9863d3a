lumo_add_test(tst_edgeresize SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_edgeresize.cpp LIBS lumocore)
lumo_add_test(tst_messagebox SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_messagebox.cpp LIBS lumotrade lumotestkit GUI)
lumo_add_test(tst_messagetooltip SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_messagetooltip.cpp LIBS lumotrade lumotestkit GUI)
lumo_add_test(tst_commondlg SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_commondlg.cpp LIBS lumotrade lumotestkit GUI)
