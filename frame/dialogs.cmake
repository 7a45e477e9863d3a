# Container dialog and its caption, batch progress box, toast.
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EdgeResize.h ${CMAKE_CURRENT_LIST_DIR}/EdgeResize.cpp)
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CaptionBar.h ${CMAKE_CURRENT_LIST_DIR}/CaptionBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommonDlg.h ${CMAKE_CURRENT_LIST_DIR}/CommonDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMessageBox.h ${CMAKE_CURRENT_LIST_DIR}/CMessageBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMessageToolTip.h ${CMAKE_CURRENT_LIST_DIR}/CMessageToolTip.cpp)
# A help page in its window, and the web page that keeps it on the help site.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.h ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpWebPage.h ${CMAKE_CURRENT_LIST_DIR}/HelpWebPage.cpp)
