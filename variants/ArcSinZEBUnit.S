#include "ArcSinForms.inc"

        ARCSIN_VARIANT ZEB, STORE_BELOW_FORM

        .section .note.GNU-stack, "", @progbits
