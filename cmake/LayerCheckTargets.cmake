# The layer check of the build: judged by what the compiler read, so that
# no spelling of an include gets past it.
#   qxvemo_check_layers(<target>...)
# Every object of the targets named (the libraries of src and the program)
# is compiled through cmake/KeepIncludes.sh, which keeps the list of the
# files that compile read. Every header under src (.h, .hh, .ipp and the
# like) is preprocessed on its own, with the flags of its folder's library,
# into an object of its own kept the same way: a header no source includes
# is judged all the same. Once all of them
# are built, cmake/CheckLayers.cmake judges the lists and fails the build
# (target `layers`); it runs again whenever one of them is built again, and
# a list not written again keeps its verdict.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
set(qxvemo_layer_scripts ${CMAKE_CURRENT_LIST_DIR})

function(qxvemo_check_layers)
  set(src ${CMAKE_SOURCE_DIR}/src)
  set(stubs ${CMAKE_BINARY_DIR}/layers)
  file(MAKE_DIRECTORY ${stubs})
  set(here ${qxvemo_layer_scripts})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*)
  set(judged ${ARGN})
  set(stub_libraries "")
  list(FILTER files INCLUDE REGEX "${layer_sources}|${layer_headers}")
  foreach(file ${files})
    folder_of(${file} folder)
    string(REPLACE "/" "_" library "${folder}")
    # A header of a folder without a library is named by the check.
    if(NOT file MATCHES "${layer_headers}" OR NOT TARGET "${library}")
      continue()
    endif()
    set(header ${src}/${file})
    file(CONFIGURE OUTPUT ${stubs}/${file}.cpp CONTENT "#include \"@header@\"\n" @ONLY)
    list(APPEND stubs_${library} ${stubs}/${file}.cpp)
    list(APPEND stub_libraries ${library})
  endforeach()
  list(REMOVE_DUPLICATES stub_libraries)
  foreach(library ${stub_libraries})
    add_library(layers_${library} OBJECT ${stubs_${library}})
    target_link_libraries(layers_${library} PRIVATE ${library})
    # The preprocessor only: what it read is all the check needs, and a
    # dump of the macros is the smallest output both compilers write.
    target_compile_options(layers_${library} PRIVATE -E -dM -w)
    set_target_properties(layers_${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    list(APPEND judged layers_${library})
  endforeach()

  # The options that make the compiler print the headers it opens: clang
  # also prints those it skips as read already (#pragma once, a guard), so
  # an include a macro of the includer turns on is seen even then.
  set(tree_options -H)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND tree_options -fshow-skipped-includes)
  endif()
  list(JOIN tree_options " " tree_options)
  set(launcher "bash \"${here}/KeepIncludes.sh\" \"${src}\" <SOURCE> <DEP_FILE> <OBJECT>.includes \"${tree_options}\"")
  set(objects "")
  set(built "")
  foreach(target ${judged})
    set_property(TARGET ${target} PROPERTY RULE_LAUNCH_COMPILE "${launcher}")
    # A list is only as good as the launcher that wrote it.
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${here}/KeepIncludes.sh)
    string(APPEND objects "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    list(APPEND built "$<TARGET_OBJECTS:${target}>")
  endforeach()
  set(list ${CMAKE_BINARY_DIR}/layers.objects)
  file(GENERATE OUTPUT ${list} CONTENT "${objects}")
  list(TRANSFORM files PREPEND ${src}/)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DSTUBS=${stubs} -DOBJECTS=${list}
            -P ${here}/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
    DEPENDS ${built} ${list} ${files} ${here}/CheckLayers.cmake ${here}/LayerRules.cmake
            ${here}/KeepIncludes.sh
    COMMENT "Checking that every include under src points down"
    VERBATIM)
  add_custom_target(layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
  # The test runs the check again on what the last build kept.
  add_test(NAME layering COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DSTUBS=${stubs}
           -DOBJECTS=${list} -P ${here}/CheckLayers.cmake)
endfunction()
