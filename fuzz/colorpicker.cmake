# The colour picker's custom-colour text, read back from arbitrary bytes.
orvane_add_fuzzer(custom_colors SOURCES fuzz_custom_colors.cpp LIBS orvane::colorpicker Qt6::Widgets)
