# The market chooser and the delegate that paints its rows without a focus frame.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CSelectMarketDlg.h ${CMAKE_CURRENT_LIST_DIR}/CSelectMarketDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoFocusDelegate.h ${CMAKE_CURRENT_LIST_DIR}/NoFocusDelegate.cpp
    ${CMAKE_SOURCE_DIR}/forms/CSelectMarketDlg.ui)
