// The letter ciphers: Caesar, keyword alphabet, Vigenere and Schleppnetz.
#include "U_Chiffre.h"

#include "Zeilenrahmen.h"
