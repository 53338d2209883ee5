# Both translation files hold every text of the sources, translated, with the
# placeholders and accelerators of their sources.
add_test(NAME datalayer_traducciones
  COMMAND Python3::Interpreter -B ${QZ_TRADUCCIONES} --revisa --nuevos-fallan --lupdate $<TARGET_FILE:Qt6::lupdate>)
set_tests_properties(datalayer_traducciones PROPERTIES LABELS datalayer)
