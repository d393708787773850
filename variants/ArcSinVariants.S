/* The routines of every row of the variant list, each form instantiated at
   the row's precision. */
#include "ArcSinForms.inc"

#define ARCSIN_VARIANT(Stem, Name, ExtendedForm, DoubleForm, SingleForm) \
        ExtendedForm##Form ArcSin##Stem##Extended, t; \
        DoubleForm##Form ArcSin##Stem##Double, l; \
        SingleForm##Form ArcSin##Stem##Single, s;
#include "ArcSinVariantList.inc"

#if defined(__ELF__)
        .section .note.GNU-stack, "", @progbits
#endif
