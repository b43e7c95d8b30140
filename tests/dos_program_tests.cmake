# The .COM output: the program run on an emulated 8086 with a small DOS of the tests'
# own, and end to end in DOSBox.
add_test(NAME e2e_dos_program
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/dos_program.sh $<TARGET_FILE:lumifold-build>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e-dos)
set_tests_properties(e2e_dos_program PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
