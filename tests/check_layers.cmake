# The layer check's own test: scripts/check-layers.py on a small tree.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME check_layers_script
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layers_test.py)
