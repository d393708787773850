/* Two routines for the relocation check to judge: one that reads a
   constant through an address the linker fills in, which a copy elsewhere
   would get wrong, and one that uses none. */
        .text
        .globl ArcSinRelocatedExtended
        .type ArcSinRelocatedExtended, @function
        .p2align 6
ArcSinRelocatedExtended:
#if defined(__x86_64__)
        fldt .LConstant(%rip)
#else
        fldt .LConstant
#endif
        ret
        .size ArcSinRelocatedExtended, .-ArcSinRelocatedExtended

        .globl ArcSinPlainDouble
        .type ArcSinPlainDouble, @function
        .p2align 6
ArcSinPlainDouble:
        fld1
        ret
        .size ArcSinPlainDouble, .-ArcSinPlainDouble

        .section .rodata
.LConstant:
        .quad 0, 0

        .section .note.GNU-stack, "", @progbits
