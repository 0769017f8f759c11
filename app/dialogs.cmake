# The demo's sample-text window and About dialog; their dialog templates (130 and 100) are
# registered with the program's other resources (app/res).
add_library(orvane_app_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_dlg.h
  ${CMAKE_CURRENT_LIST_DIR}/read_only_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_only_edit.h
  ${CMAKE_CURRENT_LIST_DIR}/sample_text_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sample_text_dlg.h
)
add_library(orvane::app_dialogs ALIAS orvane_app_dialogs)
target_include_directories(orvane_app_dialogs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvane_app_dialogs PUBLIC afx::afx orvane::linklabel orvane::app_resources win32::user win32::gdi)
