/* An outside Paradox reader and writer for the tests, built on another Paradox library and never
 * on our engine: it dumps what that library reads from a table, and writes tables with it.
 *
 *   pxoutside dump FILE                 header facts, then one line per record (tab-separated;
 *                                       text in UTF-8, \N for null, dates as YYYY-MM-DD)
 *   pxoutside write FILE CODEPAGE [PASSWORD-FILE]
 *                                       a keyed table KOD:I, NAZEV:A40, PLOCHA:N, DATUM:D with
 *                                       the rows of standard input (KOD<TAB>NAZEV<TAB>PLOCHA<TAB>Y-M-D)
 */
#include <iconv.h>
#include <paradox.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counts the errors the library reports through OnError, including those from calls whose result
   is not looked at. Dump and Write turn any count above zero into exit status 1. */
static int failures = 0;

/* Given to PX_new2 for each document. It only reports and counts, so the run goes on and the
   failure shows in the exit status. */
static void OnError(pxdoc_t* doc, int level, const char* message, void* data) {
    (void)doc;
    (void)data;
    fprintf(stderr, "pxoutside: library error %d: %s\n", level, message);
    ++failures;
}

/* Prints one line of header facts, one line of field names with their type numbers, then the
   records. Readers of this output skip exactly two lines, so adding a header line would shift
   their records. */
static int Dump(const char* file) {
    pxdoc_t* doc = PX_new2(OnError, NULL, NULL, NULL);
    if (!doc || PX_open_file(doc, file) < 0) {
        fprintf(stderr, "pxoutside: cannot open %s\n", file);
        return 1;
    }
    pxhead_t* h = doc->px_head;
    /* Text is converted only if the header names a code page. Otherwise the bytes are printed as
       stored, as happens with a primary index. */
    if (h->px_doscodepage) PX_set_parameter(doc, "targetencoding", "UTF-8");
    printf("records %d codepage %d encrypted %d fields %d keys %d\n", PX_get_num_records(doc), h->px_doscodepage,
           h->px_encryption != 0, PX_get_num_fields(doc), h->px_primarykeyfields);
    pxfield_t* fields = PX_get_fields(doc);
    for (int i = 0; i < PX_get_num_fields(doc); ++i) printf("%s%s:%d", i ? "\t" : "", fields[i].px_fname, fields[i].px_ftype);
    printf("\n");
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        /* The array, each value in it and the text buffers are released by this loop once the
           record is printed. */
        pxval_t** values = PX_retrieve_record(doc, r);
        if (!values) {
            fprintf(stderr, "pxoutside: cannot read record %d\n", r);
            return 1;
        }
        for (int i = 0; i < PX_get_num_fields(doc); ++i) {
            pxval_t* v = values[i];
            if (i) printf("\t");
            /* Null is tested before the type, because the value of a null field means nothing. */
            if (v->isnull) {
                printf("\\N");
            } else if (v->type == pxfDate) {
                int y, m, d;
                /* Dates are stored as a day count in which day 1 is 1 January of year 1. Adding
                   1721425 gives the serial day number the library converts: 738916 becomes
                   2460341, which is 2024-01-31. */
                PX_SdnToGregorian(v->value.lval + 1721425L, &y, &m, &d);
                printf("%04d-%02d-%02d", y, m, d);
            } else if (v->type == pxfShort || v->type == pxfLong || v->type == pxfAutoInc || v->type == pxfLogical ||
                       v->type == pxfTime) {
                printf("%ld", v->value.lval);
            } else if (v->type == pxfNumber || v->type == pxfCurrency || v->type == pxfTimestamp) {
                /* Fifteen significant digits drop binary rounding noise, so 1.5 prints as "1.5".
                   The tests format their own numbers the same way and compare the texts. */
                printf("%.15g", v->value.dval);
            } else {
                /* The text is written by its length, so it needs no terminating zero. */
                fwrite(v->value.str.val, 1, (size_t)v->value.str.len, stdout);
            }
            /* Only text-like values have a buffer of their own. Numbers and dates sit in the same
               union, so freeing str.val for them would treat a number as a pointer. This must come
               before the value itself is freed. */
            if (v->type != pxfShort && v->type != pxfLong && v->type != pxfAutoInc && v->type != pxfLogical &&
                v->type != pxfTime && v->type != pxfNumber && v->type != pxfCurrency && v->type != pxfTimestamp &&
                v->type != pxfDate && !v->isnull)
                doc->free(doc, v->value.str.val);
            doc->free(doc, v);
        }
        doc->free(doc, values);
        printf("\n");
    }
    PX_close(doc);
    PX_delete(doc);
    return failures ? 1 : 0;
}

/* Creates the table, sets key, code page and password, then inserts one record for each line of
   standard input. */
static int Write(const char* file, int codepage, const char* passwordFile) {
    pxdoc_t* doc = PX_new2(OnError, NULL, NULL, NULL);
    /* The field list and its names come from the document's own allocator and are not freed here. */
    pxfield_t* f = (pxfield_t*)doc->malloc(doc, 4 * sizeof(pxfield_t), "fields");
    const char* names[4] = {"KOD", "NAZEV", "PLOCHA", "DATUM"};
    /* names, types and sizes are read with the same index, and types also sets the type of each
       value below, so all three must keep one order. */
    const char types[4] = {pxfLong, pxfAlpha, pxfNumber, pxfDate};
    const int sizes[4] = {4, 40, 8, 4};
    for (int i = 0; i < 4; ++i) {
        f[i].px_fname = PX_strdup(doc, names[i]);
        f[i].px_ftype = types[i];
        f[i].px_flen = sizes[i];
        f[i].px_fdc = 0;
    }
    if (PX_create_file(doc, f, 4, file, pxfFileTypIndexDB) < 0) {
        fprintf(stderr, "pxoutside: cannot create %s\n", file);
        return 1;
    }
    PX_set_value(doc, "numprimkeys", 1);
    if (PX_set_value(doc, "codepage", (float)codepage) < 0) fprintf(stderr, "pxoutside: no code page setting\n");
    /* The library stores the text it is given as it is: it gets the table's code page. */
    char cpName[16];
    /* Code page 1250 gives "CP1250", the form of name iconv understands. */
    snprintf(cpName, sizeof cpName, "CP%d", codepage);
    iconv_t toTable = iconv_open(cpName, "UTF-8");
    /* iconv_open reports failure as -1 cast to iconv_t, not as NULL. */
    if (toTable == (iconv_t)-1) {
        fprintf(stderr, "pxoutside: no converter to %s\n", cpName);
        return 1;
    }
    if (passwordFile) {
        char password[256] = {0};
        FILE* pf = fopen(passwordFile, "r");
        if (!pf || !fgets(password, sizeof password, pf)) {
            fprintf(stderr, "pxoutside: cannot read the password file\n");
            return 1;
        }
        fclose(pf);
        /* Cuts at the first CR or LF, so the password is the same whichever line end the file has.
           It is set before the first record is inserted. */
        password[strcspn(password, "\r\n")] = 0;
        PX_set_parameter(doc, "password", password);
    }
    char line[512];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\r\n")] = 0;
        char* cells[4] = {0};
        char* p = line;
        /* Cuts the line in place. Two tabs in a row give an empty cell, which strtok would
           swallow, and once the tabs run out the remaining cells stay NULL. "1<TAB>Smrk<TAB><TAB>"
           gives "1", "Smrk" and two empty cells. */
        for (int i = 0; i < 4; ++i) {
            cells[i] = p;
            char* tab = p ? strchr(p, '\t') : NULL;
            if (tab) *tab = 0;
            p = tab ? tab + 1 : NULL;
        }
        pxval_t** values = (pxval_t**)doc->malloc(doc, 4 * sizeof(pxval_t*), "record");
        for (int i = 0; i < 4; ++i) {
            MAKE_PXVAL(doc, values[i]);
            values[i]->type = types[i];
            /* A missing cell and an empty one both become null. */
            values[i]->isnull = !cells[i] || !*cells[i];
        }
        if (!values[0]->isnull) values[0]->value.lval = atol(cells[0]);
        /* The record only borrows this buffer, so it has to last until the insert below. It starts
           zeroed, and the converter is offered one byte less than its size, so the text always
           ends in a zero and strlen works. */
        char text[256] = {0};
        if (!values[1]->isnull) {
            char* in = cells[1];
            size_t inLeft = strlen(in);
            char* out = text;
            size_t outLeft = sizeof text - 1;
            /* Puts the converter back in its starting state, so nothing carries over from the
               previous line. */
            iconv(toTable, NULL, NULL, NULL, NULL);
            if (iconv(toTable, &in, &inLeft, &out, &outLeft) == (size_t)-1) fprintf(stderr, "pxoutside: text not converted\n");
            values[1]->value.str.val = text;
            values[1]->value.str.len = (int)strlen(text);
        }
        if (!values[2]->isnull) values[2]->value.dval = atof(cells[2]);
        if (!values[3]->isnull) {
            int y = 0, m = 0, d = 0;
            sscanf(cells[3], "%d-%d-%d", &y, &m, &d);
            /* The reverse of the step in Dump: the serial day number less 1721425 is the stored
               day count. */
            values[3]->value.lval = PX_GregorianToSdn(y, m, d) - 1721425L;
        }
        if (PX_insert_record(doc, values) < 0) fprintf(stderr, "pxoutside: record not written\n");
        /* Only the value structures are freed. The text of values[1] lies on the stack and must
           not go to doc->free. */
        for (int i = 0; i < 4; ++i) doc->free(doc, values[i]);
        doc->free(doc, values);
    }
    iconv_close(toTable);
    PX_close(doc);
    PX_delete(doc);
    return failures ? 1 : 0;
}

/* Exit status 2 means wrong arguments, 1 a failed run and 0 success. */
int main(int argc, char** argv) {
    PX_boot();
    int rc = 2;
    if (argc == 3 && strcmp(argv[1], "dump") == 0) rc = Dump(argv[2]);
    else if ((argc == 4 || argc == 5) && strcmp(argv[1], "write") == 0) rc = Write(argv[2], atoi(argv[3]), argc == 5 ? argv[4] : NULL);
    else fprintf(stderr, "usage: pxoutside dump FILE | pxoutside write FILE CODEPAGE [PASSWORD-FILE]\n");
    PX_shutdown();
    return rc;
}
