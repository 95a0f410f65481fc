/* Prints an argon2id hash string (libsodium crypto_pwhash_str, interactive
 * limits) for each password given on the command line, one per line, in the
 * form "password<TAB>hash". Used once to make the demo and test accounts.
 *
 *   gcc -O2 -o /tmp/hash_password hash_password.c -lsodium
 *   /tmp/hash_password 'secret' ...
 */
#include <sodium.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (sodium_init() < 0) {
        fputs("libsodium could not start\n", stderr);
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(hash, argv[i], strlen(argv[i]),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
            fputs("out of memory\n", stderr);
            return 1;
        }
        printf("%s\t%s\n", argv[i], hash);
    }
    return 0;
}
