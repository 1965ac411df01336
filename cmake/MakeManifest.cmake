# Writes the resources manifest: one line "<sha256> <size> <path>" per shipped file, sorted by path.
# cmake -DRESOURCES=<dir> -DOUT=<file> -P MakeManifest.cmake
file(GLOB_RECURSE files RELATIVE "${RESOURCES}" "${RESOURCES}/*")
list(REMOVE_ITEM files resources.manifest)
list(SORT files)
set(text "")
foreach(f IN LISTS files)
  file(SHA256 "${RESOURCES}/${f}" hash)
  file(SIZE "${RESOURCES}/${f}" size)
  string(APPEND text "${hash} ${size} ${f}\n")
endforeach()
# Rewritten only when it changes, so an unchanged tree does not relink or reinstall anything.
file(WRITE "${OUT}.tmp" "${text}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
