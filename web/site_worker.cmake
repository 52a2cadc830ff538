# Writes the site's service worker (sw.js) from its template: the list of the
# site's files and a revision that changes whenever any of their bytes do.
# cmake -DSITE=dir -DFILES="a;b;…" -DVERSION=x -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P site_worker.cmake
set(hashes "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 revision "${hashes}")
string(SUBSTRING "${revision}" 0 16 revision)
set(SITE_REVISION "${VERSION}-${revision}")
list(JOIN quoted ", " SITE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
