# Collects the .cpp files directly inside the given folders, so that adding a
# file to a module needs no edit here. CONFIGURE_DEPENDS re-globs on each build.
function(dexlane_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND found ${files})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
