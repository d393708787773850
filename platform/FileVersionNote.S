/* The program's file version (major, minor, release, build) as an ELF note,
   so that the file itself tells which version it is; ReadFileVersionNote
   (ExecutableFile.cpp) finds it by its name and type. The numbers come from
   the project version, as FILE_VERSION_MAJOR and so on. */

        .section .note.tolmerin.version, "a", @note
        .balign 4
        .long 2f - 1f           /* name size, terminating zero included */
        .long 4f - 3f           /* descriptor size */
        .long 1                 /* note type: the file version */
1:      .asciz "Tolmerin"
2:      .balign 4
3:      .short FILE_VERSION_MAJOR, FILE_VERSION_MINOR, FILE_VERSION_RELEASE, FILE_VERSION_BUILD
4:      .balign 4

        .section .note.GNU-stack, "", @progbits
