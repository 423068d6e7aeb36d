# Installs the build into a fresh prefix, moves the prefix elsewhere, and runs the moved host:
# its plug-ins must be found from its own folder, with the man page and the docs beside it.
# Called with -DBUILD=<build folder> -DWORK=<scratch folder> -DLIBDIR=<lib folder, relative>
# -DMANDIR=<man folder, relative> -DDOCDIR=<doc folder, relative>, and -DDESKTOP=ON with
# -DDATADIR=<data folder, relative> when the desktop host is built: it is installed beside the
# host with its desktop entry, icon and man page, and the moved copy starts.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/installed
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
file(RENAME ${WORK}/installed ${WORK}/moved)
set(prefix ${WORK}/moved)
foreach(expected bin/zidede-host ${LIBDIR}/zidede-host/plugins/zidede.so
    ${LIBDIR}/zidede-host/plugins/zidede.resources/resources.json ${MANDIR}/man1/zidede-host.1
    ${DOCDIR}/README.md ${DOCDIR}/scripting.md ${DOCDIR}/items.md)
  if(NOT EXISTS ${prefix}/${expected})
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()

if(DESKTOP)
  foreach(expected bin/zidede-desktop ${DATADIR}/applications/zidede-desktop.desktop
      ${DATADIR}/icons/hicolor/scalable/apps/zidede-desktop.svg ${MANDIR}/man1/zidede-desktop.1)
    if(NOT EXISTS ${prefix}/${expected})
      message(FATAL_ERROR "not installed: ${expected}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${prefix}/bin/zidede-desktop --version
    OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT version MATCHES "zidede-desktop")
    message(FATAL_ERROR "the moved desktop host does not start (${status}): ${version}")
  endif()
endif()

file(WRITE ${WORK}/session.script "tool select \"Zidede Tool\"\nmenu \"Hide QEV•Zidede\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZIDEDE_PLUGINS
    ${prefix}/bin/zidede-host run ${WORK}/session.script --prefs ${WORK}/prefs.json --dump ${WORK}/dump.json
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the moved host could not run a session with its plug-in (${status}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZIDEDE_PLUGINS
    ${prefix}/bin/zidede-host list menus --prefs ${WORK}/prefs.json
  OUTPUT_VARIABLE menus RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT menus MATCHES "Show QEV•Zidede")
  message(FATAL_ERROR "the moved host lists no plug-in menu (${status}): ${menus}")
endif()
file(REMOVE_RECURSE ${WORK})
