-- The tables and rows an operator login needs: the version row the client checks, the operator
-- accounts with their right templates, the settings read at login, the event log the login writes
-- into, and the two language tables. Loaded into an empty database whose default character set is
-- cp1250; the file itself is UTF-8 and is loaded through a utf8mb4 client connection.
--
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

CREATE TABLE `version` (
    `name` VARCHAR(32) NOT NULL,
    `version` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `righttemplates` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(128) NOT NULL DEFAULT '',
    `eventListCols` INT UNSIGNED NOT NULL DEFAULT 0,
    `rights` INT UNSIGNED NOT NULL DEFAULT 0,
    `rightsEditor` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `installers` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(32) NOT NULL DEFAULT '',
    `pass` VARCHAR(255) NOT NULL DEFAULT '',
    `ldapUserName` VARCHAR(255) NOT NULL DEFAULT '',
    `userClientAsDefault` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    `firmId` INT UNSIGNED NOT NULL DEFAULT 0,
    `rightTemplateId` INT UNSIGNED NOT NULL DEFAULT 0,
    `columnWidths` TEXT NOT NULL DEFAULT '',
    `language` VARCHAR(64) NOT NULL DEFAULT 'lang_eng',
    `note` VARCHAR(256) NOT NULL DEFAULT '',
    `busServiceId` INT UNSIGNED NOT NULL DEFAULT 0,
    `visibleWindowFlags` INT UNSIGNED NOT NULL DEFAULT 0,
    `loginId` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    UNIQUE KEY `name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `config` (
    `group` VARCHAR(64) NOT NULL DEFAULT '',
    `name` VARCHAR(64) NOT NULL,
    `value` VARCHAR(512) NOT NULL DEFAULT '',
    `visible` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `eventlist` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `time` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `doorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `event` INT UNSIGNED NOT NULL DEFAULT 0,
    `functionCode` INT UNSIGNED NOT NULL DEFAULT 0,
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    `numVehiclesInParkingLot` INT NOT NULL DEFAULT 0,
    `note` TEXT NOT NULL DEFAULT '',
    `guestId` INT UNSIGNED NOT NULL DEFAULT 0,
    `server` VARCHAR(64) NOT NULL DEFAULT '',
    `disabled` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `eventImagePath` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `time_id` (`time`, `id`),
    KEY `event_id` (`event`, `id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `lang_eng` (
    `id` VARCHAR(128) NOT NULL,
    `title` TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

CREATE TABLE `lang_hun` (
    `id` VARCHAR(128) NOT NULL,
    `title` TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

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

INSERT INTO `version` (`name`, `version`) VALUES ('database', 'V5.1.3'), ('server', 'V5.1.3');

-- Template 1 is the supervisor template; the client gives it every right whatever its masks say.
INSERT INTO `righttemplates` (`id`, `name`, `eventListCols`, `rights`, `rightsEditor`)
VALUES (1, 'Supervisor', 4294967295, 4293918719, 4293918719);

INSERT INTO `config` (`group`, `name`, `value`, `visible`) VALUES
    ('guest', 'depositRoundTo', '5', 1),
    ('guest', 'depositCurrency', 'HUF', 1),
    ('guest', 'guestDontPopupPayInWindow', '0', 1);

INSERT INTO `lang_eng` (`id`, `title`) VALUES ('lang_title', 'English');
INSERT INTO `lang_hun` (`id`, `title`) VALUES ('lang_title', 'Magyar');
