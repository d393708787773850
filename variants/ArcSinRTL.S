/* The baseline: the general maths library's arcsine. Extended and Single use
   the store-below form, Double the product form. */
#include "ArcSinForms.inc"

        STORE_BELOW_FORM ArcSinRTLExtended, t
        PRODUCT_FORM ArcSinRTLDouble, l
        STORE_BELOW_FORM ArcSinRTLSingle, s

        .section .note.GNU-stack, "", @progbits
