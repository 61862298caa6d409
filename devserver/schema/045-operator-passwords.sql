-- Operator passwords
-- ------------------
-- `installers`.`pass` never holds a password in the clear. Whatever a statement writes into it is
-- replaced by the triggers below with the stored form
--
--     $sha256i$<rounds>$<salt>$<digest>
--
--   rounds  decimal number of SHA-256 rounds (10000 for new values)
--   salt    32 lower-case hex digits: 16 random bytes, new for every password written
--   digest  64 lower-case hex digits: d(1) = SHA-256(salt || password),
--           d(n) = SHA-256(hex(d(n-1)) || salt || password), digest = hex(d(rounds))
--
-- where salt is the 32-digit hex text and password the bytes as written through a cp1250
-- connection (the bytes the client sends on the wire). `SRVCheckPassword(stored, typed)` recomputes
-- the digest with the stored salt and rounds and gives 1 on a match, 0 otherwise; the stand-in's
-- login check and any statement that checks a typed password go through it.
--
-- A value that already has the stored form is kept as it is, so that a list that shows the stored
-- value and writes the row back unchanged does not hash the hash. An empty `pass` stays empty and
-- matches no password: such an account cannot log in.
SET NAMES cp1250;

DELIMITER //

-- hex(d(rounds)) of the scheme above.
CREATE FUNCTION `SRVPasswordDigest`(salt VARCHAR(64) CHARACTER SET cp1250,
                                    typed TEXT CHARACTER SET cp1250, rounds INT UNSIGNED)
    RETURNS CHAR(64) CHARACTER SET ascii
    DETERMINISTIC NO SQL
BEGIN
    DECLARE digest CHAR(64) CHARACTER SET ascii DEFAULT SHA2(CONCAT(salt, typed), 256);
    DECLARE step INT UNSIGNED DEFAULT 1;
    WHILE step < rounds DO
        SET digest = SHA2(CONCAT(digest, salt, typed), 256);
        SET step = step + 1;
    END WHILE;
    RETURN LOWER(digest);
END//

CREATE FUNCTION `SRVIsPasswordHash`(stored VARCHAR(255) CHARACTER SET cp1250)
    RETURNS TINYINT
    DETERMINISTIC NO SQL
    RETURN stored IS NOT NULL
        AND CAST(stored AS BINARY) REGEXP '^\\$sha256i\\$[1-9][0-9]{0,6}\\$[0-9a-f]{32}\\$[0-9a-f]{64}$'//

-- The stored form of a new password, with a fresh salt.
CREATE FUNCTION `SRVHashPassword`(typed TEXT CHARACTER SET cp1250)
    RETURNS VARCHAR(255) CHARACTER SET cp1250
    NOT DETERMINISTIC NO SQL
BEGIN
    DECLARE salt CHAR(32) CHARACTER SET ascii DEFAULT LOWER(HEX(RANDOM_BYTES(16)));
    RETURN CONCAT('$sha256i$10000$', salt, '$', SRVPasswordDigest(salt, typed, 10000));
END//

-- 1 when the typed password matches the stored form, 0 otherwise (also for an empty or malformed
-- stored value).
CREATE FUNCTION `SRVCheckPassword`(stored VARCHAR(255) CHARACTER SET cp1250,
                                   typed TEXT CHARACTER SET cp1250)
    RETURNS TINYINT
    DETERMINISTIC NO SQL
BEGIN
    DECLARE rounds INT UNSIGNED;
    DECLARE salt CHAR(32) CHARACTER SET ascii;
    IF typed IS NULL OR NOT SRVIsPasswordHash(stored) THEN
        RETURN 0;
    END IF;
    SET rounds = CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(stored, '$', 3), '$', -1) AS UNSIGNED);
    SET salt = SUBSTRING_INDEX(SUBSTRING_INDEX(stored, '$', 4), '$', -1);
    RETURN CAST(SUBSTRING_INDEX(stored, '$', -1) AS BINARY)
        = CAST(SRVPasswordDigest(salt, typed, rounds) AS BINARY);
END//

CREATE TRIGGER `installers_hash_pass_insert` BEFORE INSERT ON `installers`
FOR EACH ROW
BEGIN
    IF NEW.`pass` <> '' AND NOT SRVIsPasswordHash(NEW.`pass`) THEN
        SET NEW.`pass` = SRVHashPassword(NEW.`pass`);
    END IF;
END//

CREATE TRIGGER `installers_hash_pass_update` BEFORE UPDATE ON `installers`
FOR EACH ROW
BEGIN
    IF NEW.`pass` <> '' AND NOT SRVIsPasswordHash(NEW.`pass`) THEN
        SET NEW.`pass` = SRVHashPassword(NEW.`pass`);
    END IF;
END//

DELIMITER ;
