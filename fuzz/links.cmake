# The link-activation fallback's command-line building, through recording backends.
orvane_add_fuzzer(fallback_command_line SOURCES fuzz_fallback_command_line.cpp
  LIBS orvane::links orvane::linklabel Qt6::Gui)
