# Runs at install time: writes the desktop entry with Exec naming the installed program by its full
# path, which is known only now (cmake --install --prefix may differ from the configured prefix).
# Set before: DREVIK_DESKTOP_TEMPLATE, DREVIK_DESKTOP_ENTRY, DREVIK_BINDIR.
set(exec "${CMAKE_INSTALL_PREFIX}/${DREVIK_BINDIR}/drevik-orlu")
if(NOT IS_ABSOLUTE "${exec}")
  get_filename_component(exec "${exec}" ABSOLUTE)
endif()
# One argument in double quotes: backslash, double quote, backquote and dollar escaped with a
# backslash, a literal percent sign doubled so it is no field code.
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
# The value is a string, whose own escapes are undone first: each backslash once more.
string(REPLACE "\\" "\\\\" exec "${exec}")
set(DREVIK_DESKTOP_EXEC "\"${exec}\"")
configure_file("${DREVIK_DESKTOP_TEMPLATE}" "${DREVIK_DESKTOP_ENTRY}" @ONLY)
