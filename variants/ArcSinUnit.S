#include "ArcSinForms.inc"

        ARCSIN_VARIANT QX, PRODUCT_FORM
        ARCSIN_VARIANT VAP, DUPLICATE_FORM

        .section .note.GNU-stack, "", @progbits
