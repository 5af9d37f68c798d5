# cmake -DIN=<text file> -DOUT=<source> -DNAME=<variable> -P EmbedText.cmake
# Writes a C++ source holding the file's text as `const char* const db::<NAME>`.
file(READ "${IN}" content)
file(WRITE "${OUT}" "namespace db {\nextern const char* const ${NAME};\nconst char* const ${NAME} = R\"quira_text(${content})quira_text\";\n}\n")
