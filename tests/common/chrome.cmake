lumo_add_test(tst_imagebuttonface SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_imagebuttonface.cpp LIBS lumocore)
lumo_add_test(tst_imagebutton SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_imagebutton.cpp LIBS lumotrade lumotestkit GUI)
