# Stand-ins for the printer makers' USB libraries that "DLL" ports load at run time from the
# program folder: lib<name>.so in the build's lib folder; copy them beside the program to use them.
foreach(_lib HprtPrinter InterfaceEpsonNF)
  add_library(${_lib} SHARED ${CMAKE_CURRENT_LIST_DIR}/${_lib}.cpp)
  set_target_properties(${_lib} PROPERTIES CXX_VISIBILITY_PRESET hidden)
endforeach()
