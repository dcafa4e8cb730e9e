# The script language: values, bytecode, compiler and virtual machine.
dm_sources(
  value.cpp
  cell.cpp
  program.cpp
  compiler.cpp
  compiler_expr.cpp
  vm.cpp
)
