# Puts the site together after the module is linked: the page, the module's three files and the
# service worker, whose version is the files' contents (a new build replaces the offline copy,
# an unchanged one keeps it).
#   cmake -DPAGE=web/page -DMODULE=build/web/game -DSITE=build/web/site -P MakeSite.cmake
set(page_files index.html forge-page.js manifest.webmanifest icon-192.png icon-512.png)
set(module_files forge.js forge.wasm forge.data)
file(MAKE_DIRECTORY "${SITE}")
set(fingerprint "")
set(listed "\"./\"")
foreach(name ${page_files})
  file(COPY_FILE "${PAGE}/${name}" "${SITE}/${name}" ONLY_IF_DIFFERENT)
endforeach()
foreach(name ${module_files})
  file(COPY_FILE "${MODULE}/${name}" "${SITE}/${name}" ONLY_IF_DIFFERENT)
endforeach()
foreach(name ${page_files} ${module_files})
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND fingerprint "${hash}")
  string(APPEND listed ", \"${name}\"")
endforeach()
string(SHA256 version "${fingerprint}")
string(SUBSTRING "${version}" 0 16 FORGE_SITE_VERSION)
set(FORGE_SITE_FILES "${listed}")
configure_file("${PAGE}/service-worker.js.in" "${SITE}/service-worker.js" @ONLY)
