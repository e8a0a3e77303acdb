/* A small program for the reader tests: code, constant data and initialised
   data, linked at fixed addresses far enough apart that no tool sees two
   sections overlap. */
static const char message[] = "CmdQuarnel peer test";
int counter = 0x12345678;
int table[4] = {1, 2, 3, 4};

int entry(void)
{
    return message[counter & 7] + table[counter & 3];
}
