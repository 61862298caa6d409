-- The server's SQL functions and procedures that the client's statements call, and the server work
-- that follows from rows the client writes (booking payments, registering cards at issuer doors,
-- uploading users to the controllers), done inside the database.
--
-- Where the client leaves a routine's rule to the server, the rule chosen here is the least that
-- makes the client's use of it sound; each routine says what it chose.
SET NAMES utf8mb4;

-- The key of SRVHashPersonalData, made once per database. It never leaves the server.
INSERT INTO `srv_settings` (`name`, `value`)
VALUES ('personalDataKey', LOWER(HEX(RANDOM_BYTES(32))));

DELIMITER //

-- One-way, keyed hash of personal data; `installers`.`ldapUserName` stores it instead of the LDAP
-- user name, and the login matches it against the typed name. The name is compared without regard
-- to case or surrounding blanks, as directory names are. An empty text stays empty ("no LDAP
-- name"); any other text gives 64 hex digits, never the empty text.
CREATE FUNCTION `SRVHashPersonalData`(personal TEXT CHARACTER SET cp1250)
    RETURNS VARCHAR(64) CHARACTER SET cp1250
    DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE normalized TEXT CHARACTER SET cp1250 DEFAULT LOWER(TRIM(IFNULL(personal, '')));
    IF normalized = '' THEN
        RETURN '';
    END IF;
    RETURN LOWER(SHA2(CONCAT((SELECT `value` FROM `srv_settings` WHERE `name` = 'personalDataKey'),
                             CHAR(0), normalized), 256));
END//

-- A web report token for an operator: 32 random hex digits (URL-safe), good for ten minutes. It says
-- nothing about the name; the report pages look it up with SRVCheckLoginId. Expired tokens are
-- dropped whenever a new one is handed out.
CREATE FUNCTION `SRVHashLoginId`(operatorName VARCHAR(255) CHARACTER SET cp1250)
    RETURNS CHAR(32) CHARACTER SET ascii
    NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
    DECLARE newToken CHAR(32) CHARACTER SET ascii DEFAULT LOWER(HEX(RANDOM_BYTES(16)));
    DELETE FROM `srv_loginids` WHERE `expiresAt` < NOW();
    INSERT INTO `srv_loginids` (`token`, `login`, `expiresAt`)
    VALUES (newToken, IFNULL(operatorName, ''), NOW() + INTERVAL 10 MINUTE);
    RETURN newToken;
END//

-- The operator a web report token was handed out for, or the empty text for an unknown or expired
-- token.
CREATE FUNCTION `SRVCheckLoginId`(presentedToken VARCHAR(64) CHARACTER SET cp1250)
    RETURNS VARCHAR(32) CHARACTER SET cp1250
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    RETURN IFNULL((SELECT l.`login` FROM `srv_loginids` l
                   WHERE l.`token` = CAST(presentedToken AS CHAR(64) CHARACTER SET ascii)
                     AND l.`expiresAt` >= NOW()
                   LIMIT 1), '');
END//

-- How far a user may look at a department's worktime: 0 not at all, else 1 + the user's highest
-- validator level for it (0 viewer, 1 validator, 2 acceptor). The client only tests "> 0", which
-- must hold for viewers too. User 0 (an operator without a linked user) is nobody's validator.
CREATE FUNCTION `SRVCheckValidatorLevelByDepartment`(validatorUserId INT UNSIGNED,
                                                     forDepartment INT UNSIGNED)
    RETURNS INT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    IF IFNULL(validatorUserId, 0) = 0 THEN
        RETURN 0;
    END IF;
    RETURN IFNULL((SELECT 1 + MAX(v.`validatorLevel`) FROM `validators` v
                   WHERE v.`userId` = validatorUserId AND v.`departmentId` = forDepartment), 0);
END//

-- The same for a worker: the level over the worker's department.
CREATE FUNCTION `SRVCheckValidatorLevelByUser`(validatorUserId INT UNSIGNED, workerUserId INT UNSIGNED)
    RETURNS INT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE workerDepartment INT UNSIGNED DEFAULT
        (SELECT u.`department` FROM `users` u WHERE u.`id` = workerUserId LIMIT 1);
    IF IFNULL(workerDepartment, 0) = 0 THEN
        RETURN 0;
    END IF;
    RETURN SRVCheckValidatorLevelByDepartment(validatorUserId, workerDepartment);
END//

-- A user is active while the controllers would let the card in: access enabled, and either without
-- a time limit or inside its validity. The second argument is reserved (callers pass 0).
CREATE FUNCTION `SRVIsUserActive`(forUserId INT UNSIGNED, reserved INT)
    RETURNS TINYINT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    RETURN IFNULL((SELECT u.`accessMode` > 0
                          AND (u.`accessMode` = 2 OR (u.`validFrom` < NOW() AND u.`validTo` > NOW()))
                   FROM `users` u WHERE u.`id` = forUserId LIMIT 1), 0);
END//

-- A program may be reported to the tourism data service when it is named and its type, its
-- (second-level) category and its frequency are known values. Whether it is active is a choice at
-- sale, not a condition here.
CREATE FUNCTION `TSIsTicketProgramNtakReady`(forProgram INT UNSIGNED)
    RETURNS TINYINT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    RETURN EXISTS (
        SELECT 1 FROM `ts_programs` p
        JOIN `ts_program_types` t ON t.`id` = p.`type`
        JOIN `ts_program_categories` c ON c.`id` = p.`category` AND c.`parentCategory` <> 0
        JOIN `ts_program_frequencies` f ON f.`id` = p.`frequency`
        WHERE p.`id` = forProgram AND TRIM(p.`name`) <> '');
END//

-- A door group may be sold as a guest ticket type when its default program is ready and every
-- required extra attribute has a value.
CREATE FUNCTION `TSIsTicketTypeNtakReady`(forDoorGroup INT UNSIGNED)
    RETURNS TINYINT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE defaultProgram INT UNSIGNED DEFAULT
        (SELECT dg.`defaultProgramId` FROM `doorgroups` dg WHERE dg.`id` = forDoorGroup LIMIT 1);
    IF IFNULL(defaultProgram, 0) = 0 OR NOT TSIsTicketProgramNtakReady(defaultProgram) THEN
        RETURN 0;
    END IF;
    RETURN NOT EXISTS (
        SELECT 1 FROM `doorgroup_extraattribute_types` t
        WHERE t.`required` <> 0
          AND NOT EXISTS (SELECT 1 FROM `doorgroup_extraattributes` a
                          WHERE a.`doorGroupId` = forDoorGroup AND a.`attributeId` = t.`id`
                            AND TRIM(IFNULL(a.`value`, '')) <> ''));
END//

-- The decision on an unrecognised plate that an operator lets in (or not) from the plate popup.
-- A black-listed plate is refused: the camera's row gets the language key of the refusal and event 39
-- is written. Otherwise the barrier door (or the camera's own door when none is given) gets an open
-- request, as the manual door opening writes it (the second channel of a two-channel controller is
-- opened with request 2), and event 28 records who let the plate in. Either way the camera's row is
-- answered at once (popup 2), which the client waits for.
CREATE PROCEDURE `LPRProcessingData`(IN cameraId INT UNSIGNED, IN cameraDoorId INT UNSIGNED,
                                     IN barrierDoorId INT UNSIGNED,
                                     IN plate VARCHAR(32) CHARACTER SET cp1250,
                                     IN snapshotPath VARCHAR(255) CHARACTER SET cp1250,
                                     IN operatorNote TEXT CHARACTER SET cp1250)
    MODIFIES SQL DATA
BEGIN
    DECLARE target INT UNSIGNED DEFAULT IF(barrierDoorId <> 0, barrierDoorId, cameraDoorId);
    DECLARE controller INT UNSIGNED DEFAULT target & 0xFFFFFEFF;
    DECLARE decision VARCHAR(128) CHARACTER SET cp1250 DEFAULT '';
    DECLARE eventNote TEXT CHARACTER SET cp1250 DEFAULT
        CONCAT('Rendszám: ', IFNULL(plate, ''), '; Kamera: ', cameraId, '; Megjegyzés: ',
               IFNULL(operatorNote, ''), IF(IFNULL(snapshotPath, '') = '', '',
                                            CONCAT('; Kép: [', snapshotPath, ']')), ';');

    IF EXISTS (SELECT 1 FROM `lprblacklist` b WHERE b.`licensePlate` = plate) THEN
        SET decision = 'message_lprPlateBlackListed';
        INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`)
        VALUES (NOW(), cameraDoorId, 39, eventNote);
    ELSEIF EXISTS (SELECT 1 FROM `doors` d WHERE d.`id` = controller AND d.`type` = 16) THEN
        UPDATE `doors` d SET d.`openRequest` = IF(target & 0x100, 2, 1), d.`openRequestAfter` = NOW()
        WHERE d.`id` = controller;
        INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), target, 28, eventNote);
    ELSEIF EXISTS (SELECT 1 FROM `doors` d WHERE d.`id` = target) THEN
        UPDATE `doors` d SET d.`openRequest` = 1, d.`openRequestAfter` = NOW() WHERE d.`id` = target;
        INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), target, 28, eventNote);
    ELSE
        SET decision = 'message_lprDoorNotFound';
    END IF;

    UPDATE `lastlicenseplates` l SET l.`popup` = 2, l.`result` = decision WHERE l.`camId` = cameraId;
END//

-- The guests of a ticket: the root and every row linked behind it that is not older than the root,
-- as the client reads a ticket. UNION (not UNION ALL) ends the walk on a link cycle.
CREATE PROCEDURE `SRVCollectTicketGuests`(IN ticketId INT UNSIGNED)
    MODIFIES SQL DATA
BEGIN
    CREATE TEMPORARY TABLE IF NOT EXISTS `srv_ticket_guests` (
        `id` INT UNSIGNED NOT NULL PRIMARY KEY) ENGINE=MEMORY;
    DELETE FROM `srv_ticket_guests`;
    INSERT INTO `srv_ticket_guests` (`id`)
    WITH RECURSIVE chain (`id`, `rootTime`) AS (
        SELECT g.`id`, g.`time` FROM `guests` g WHERE g.`id` = ticketId
        UNION
        SELECT g.`id`, chain.`rootTime` FROM `guests` g
        JOIN chain ON g.`linkTo` = chain.`id` AND g.`time` >= chain.`rootTime`)
    SELECT `id` FROM chain;
END//

-- Books one payment the client handed over in `ts_payments`: the guests its items name (tickedData
-- and otherItems) get their base fee (isOverPay 0) or over-base fee (otherwise) marked paid, an event
-- 67 row per pay method records the money as a user payment's row does (the guest report reads the
-- day's takings from them), and the row goes. Only guests of the payment's own ticket are touched;
-- a payment whose items name none of them books every guest still on the ticket (removed guests,
-- door group 0, stay as they are), so that it never stays pending for ever.
-- Several bookers may run at once (more than one server on one database): the payment row is
-- claimed with a locking read and the whole booking is one transaction, so a payment is booked
-- exactly once and a booking that fails half-way leaves the payment pending. Inside a caller's
-- transaction the caller's transaction is used as it stands.
CREATE PROCEDURE `SRVBookPayment`(IN paymentId INT UNSIGNED)
    MODIFIES SQL DATA
BEGIN
    DECLARE ownTransaction TINYINT DEFAULT @@in_transaction = 0;
    DECLARE claimed INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        IF ownTransaction THEN
            ROLLBACK;
        END IF;
        RESIGNAL;
    END;

    IF ownTransaction THEN
        START TRANSACTION;
    END IF;
    SELECT COUNT(*) INTO claimed FROM `ts_payments` p WHERE p.`id` = paymentId FOR UPDATE;
    IF claimed <> 0 THEN
        CALL SRVBookClaimedPayment(paymentId);
    END IF;
    IF ownTransaction THEN
        COMMIT;
    END IF;
END//

-- The booking itself, for SRVBookPayment once it holds the payment's row.
CREATE PROCEDURE `SRVBookClaimedPayment`(IN paymentId INT UNSIGNED)
    MODIFIES SQL DATA
BEGIN
    DECLARE ticketId INT UNSIGNED;
    DECLARE overPay TINYINT UNSIGNED;
    DECLARE ticketItemsJson MEDIUMTEXT CHARACTER SET cp1250;
    DECLARE otherItemsJson MEDIUMTEXT CHARACTER SET cp1250;
    DECLARE payMethodsJson TEXT CHARACTER SET cp1250;
    DECLARE couponPaid INT;
    DECLARE clerk VARCHAR(255) CHARACTER SET cp1250;

    SELECT p.`mainTicketId`, p.`isOverPay`, p.`tickedData`, p.`otherItems`, p.`payMethod`, p.`paidForCoupon`,
           p.`userName`
      INTO ticketId, overPay, ticketItemsJson, otherItemsJson, payMethodsJson, couponPaid, clerk
      FROM `ts_payments` p WHERE p.`id` = paymentId;
    -- The clerk as a user payment names him: the operator's linked user, else his login name.
    SET clerk = IFNULL((SELECT u.`name` FROM `installers` i JOIN `users` u ON u.`id` = i.`userId`
                        WHERE i.`name` = clerk AND i.`userId` <> 0 LIMIT 1), clerk);

    CALL SRVCollectTicketGuests(ticketId);
    CREATE TEMPORARY TABLE IF NOT EXISTS `srv_paid_guests` (
        `id` INT UNSIGNED NOT NULL PRIMARY KEY) ENGINE=MEMORY;
    DELETE FROM `srv_paid_guests`;
    IF JSON_VALID(ticketItemsJson) THEN
        INSERT IGNORE INTO `srv_paid_guests` (`id`)
        SELECT items.`id` FROM JSON_TABLE(ticketItemsJson, '$[*]' COLUMNS (`id` INT UNSIGNED PATH '$.id')) items
        WHERE items.`id` IN (SELECT `id` FROM `srv_ticket_guests`);
    END IF;
    IF JSON_VALID(otherItemsJson) THEN
        INSERT IGNORE INTO `srv_paid_guests` (`id`)
        SELECT items.`id` FROM JSON_TABLE(otherItemsJson, '$[*]' COLUMNS (`id` INT UNSIGNED PATH '$.id')) items
        WHERE items.`id` IN (SELECT `id` FROM `srv_ticket_guests`);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM `srv_paid_guests`) THEN
        INSERT INTO `srv_paid_guests` (`id`)
        SELECT t.`id` FROM `srv_ticket_guests` t JOIN `guests` g ON g.`id` = t.`id` WHERE g.`doorGroup` <> 0;
    END IF;

    IF overPay = 0 THEN
        UPDATE `guests` g JOIN `srv_paid_guests` p ON p.`id` = g.`id` SET g.`basePayed` = 1;
    ELSE
        UPDATE `guests` g JOIN `srv_paid_guests` p ON p.`id` = g.`id` SET g.`payed` = 1;
    END IF;
    -- Vouchers sold with the payment are paid in cash beside the first method's amount.
    IF JSON_VALID(payMethodsJson) THEN
        INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `note`, `guestId`)
        SELECT NOW(), 0, 67, IFNULL((SELECT g.`userId` FROM `guests` g WHERE g.`id` = ticketId), 0),
               -- Every piece in one character set: the table's texts are cp1250, the literals not.
               CONCAT('Fizetve: ', CAST(m.`paid` AS CHAR CHARACTER SET utf8mb4), '; ',
                      IF(m.`seq` = 1 AND couponPaid <> 0,
                         CONCAT('Utalványért fizetve: ', CAST(couponPaid AS CHAR CHARACTER SET utf8mb4), '; '), ''),
                      'Fizetési mód: [', LPAD(CAST(m.`id` AS CHAR CHARACTER SET utf8mb4), 2, '0'), '] ',
                      CONVERT(IFNULL(pm.`const`, '') USING utf8mb4), '; Ügyintéző: ', CONVERT(clerk USING utf8mb4),
                      ';'),
               ticketId
          FROM JSON_TABLE(payMethodsJson, '$[*]' COLUMNS (`seq` FOR ORDINALITY, `id` INT UNSIGNED PATH '$.id',
                                                          `paid` INT PATH '$.paid')) m
          LEFT JOIN `paymethods` pm ON pm.`id` = m.`id`
         ORDER BY m.`seq`;
    END IF;
    DELETE FROM `ts_payments` WHERE `id` = paymentId;
END//

-- Books every payment that has waited at least the given number of seconds, oldest first. The
-- stand-in calls it from its worker; a delay lets tests and the demo see the pending state.
CREATE PROCEDURE `SRVBookPendingPayments`(IN minimumAgeSeconds INT UNSIGNED)
    MODIFIES SQL DATA
BEGIN
    DECLARE paymentId INT UNSIGNED;
    DECLARE done TINYINT DEFAULT 0;
    DECLARE due CURSOR FOR
        SELECT p.`id` FROM `ts_payments` p
        WHERE p.`receivedAt` <= NOW() - INTERVAL minimumAgeSeconds SECOND ORDER BY p.`id`;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;
    OPEN due;
    book: LOOP
        FETCH due INTO paymentId;
        IF done THEN
            LEAVE book;
        END IF;
        CALL SRVBookPayment(paymentId);
    END LOOP;
    CLOSE due;
END//

-- A card presented at an issuer door: when the door is programmed with a guest door group, the card
-- becomes a guest of those settings, as the ticket panels would issue it by hand. The card's guest
-- user is updated (or made, for a card the system has never seen), a `guests` row linked to the
-- door's guestLinkTo is added with the door as its entry door, and event 65 is written. The door then
-- links the next card to this one, so a group of cards presented in a row forms one ticket. Gives
-- the new guest id as its only row, 0 when the door registers nothing. For the stand-in's card
-- readers and for tests.
CREATE PROCEDURE `SRVPresentCardAtIssuer`(IN issuerDoorId INT UNSIGNED, IN presentedCard INT UNSIGNED)
    MODIFIES SQL DATA
BEGIN
    DECLARE issuedGroup INT UNSIGNED;
    DECLARE guestUserId INT UNSIGNED;
    DECLARE accessCount INT UNSIGNED;
    DECLARE arrivesOnEntry TINYINT DEFAULT
        IFNULL((SELECT CAST(c.`value` AS SIGNED) <> 0 FROM `config` c
                WHERE c.`name` = 'guestArrivingByEnteringIntoAnyArea' LIMIT 1), 0);
    DECLARE newGuestId INT UNSIGNED DEFAULT 0;

    SELECT d.`guestDoorGroup` INTO issuedGroup FROM `doors` d
    WHERE d.`id` = issuerDoorId AND d.`guestEntry` > 0 LIMIT 1;

    IF presentedCard <> 0 AND IFNULL(issuedGroup, 0) <> 0 THEN
        SELECT u.`id` INTO guestUserId FROM `users` u
        WHERE u.`cardCode` = presentedCard AND u.`guest` > 0 ORDER BY u.`id` LIMIT 1;
        IF guestUserId IS NULL THEN
            INSERT INTO `users` (`cardCode`, `guest`, `isTicket`) VALUES (presentedCard, 1, 0);
            SET guestUserId = LAST_INSERT_ID();
        END IF;
        SET accessCount = IFNULL((SELECT dg.`guestNumAccessRights` FROM `doorgroups` dg
                                  WHERE dg.`id` = issuedGroup), 0);

        INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `leaved`, `linkTo`,
                              `userValidTo`, `programId`, `numAccessRights`, `note`, `entryDoorId`,
                              `licensePlate`, `targetFirm`, `targetPerson`)
        SELECT NOW(), guestUserId, d.`guestName`, issuedGroup,
               IF(arrivesOnEntry, '0000-00-00 00:00:00', NOW()), '0000-00-00 00:00:00',
               d.`guestLinkTo`, d.`guestValidTo`, d.`guestProgramId`, accessCount, d.`guestNote`,
               issuerDoorId, d.`guestLicensePlate`, d.`guestTargetFirm`, d.`guestTargetPerson`
        FROM `doors` d WHERE d.`id` = issuerDoorId;
        SET newGuestId = LAST_INSERT_ID();

        UPDATE `users` u JOIN `doors` d ON d.`id` = issuerDoorId
        SET u.`doorGroupId` = issuedGroup, u.`validFrom` = d.`guestValidFrom`,
            u.`validTo` = d.`guestValidTo`, u.`accessMode` = IF(accessCount > 0, 3, 1),
            u.`numAccessRightsLeft` = accessCount, u.`licensePlate` = d.`guestLicensePlate`,
            u.`autoUploadRequest` = 1
        WHERE u.`id` = guestUserId;

        INSERT INTO `eventlist` (`time`, `doorId`, `userId`, `event`, `guestId`)
        VALUES (NOW(), issuerDoorId, guestUserId, 65, newGuestId);
        UPDATE `doors` d SET d.`guestLinkTo` = newGuestId WHERE d.`id` = issuerDoorId;
    END IF;
    SELECT newGuestId AS `guestId`;
END//

-- The stand-in has no controllers to upload to: a request is simply taken as done.
CREATE PROCEDURE `SRVProcessUploadRequests`()
    MODIFIES SQL DATA
BEGIN
    UPDATE `users` SET `autoUploadRequest` = 0 WHERE `autoUploadRequest` <> 0;
END//

-- A camera reads a plate nobody knows: its row waits for an operator's decision (popup 1). The
-- camera's door and the barrier to open stay as the site set them; a camera without a row gets its
-- own door for both. For the stand-in's cameras and for tests.
CREATE PROCEDURE `SRVReportUnknownPlate`(IN cameraId INT UNSIGNED, IN plate VARCHAR(32) CHARACTER SET cp1250)
    MODIFIES SQL DATA
BEGIN
    DECLARE cameraDoorId INT UNSIGNED DEFAULT
        IFNULL((SELECT d.`id` FROM `doors` d WHERE d.`camId` = cameraId ORDER BY d.`id` LIMIT 1), 0);
    INSERT INTO `lastlicenseplates` (`camId`, `licensePlate`, `time`, `path`, `doorId`, `openDoorId`, `popup`, `result`)
    VALUES (cameraId, plate, NOW(), CONCAT('.\\lpr\\cam', LPAD(cameraId, 4, '0'), '.jpg'), cameraDoorId,
            cameraDoorId, 1, '')
    ON DUPLICATE KEY UPDATE `licensePlate` = VALUES(`licensePlate`), `time` = VALUES(`time`), `popup` = 1,
                            `result` = '';
END//

-- One pass of the server's own work, for the stand-in's worker to call every second or so: book the
-- payments that have waited long enough, take the upload requests, and keep the simulated
-- controllers' life signals fresh.
CREATE PROCEDURE `SRVRunServerWork`(IN paymentDelaySeconds INT UNSIGNED)
    MODIFIES SQL DATA
BEGIN
    CALL SRVBookPendingPayments(paymentDelaySeconds);
    CALL SRVProcessUploadRequests();
    UPDATE `lifesignals` SET `lastLifeSignal` = NOW() WHERE `simulatedOnline` <> 0;
END//

-- A note computed from a row that has gone (an event written while its parking ticket was deleted)
-- comes as NULL: keep the event with an empty note rather than refuse it.
CREATE TRIGGER `eventlist_note_not_null` BEFORE INSERT ON `eventlist`
FOR EACH ROW
BEGIN
    SET NEW.`note` = IFNULL(NEW.`note`, '');
END//

DELIMITER ;
