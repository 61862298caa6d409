-- Card holders, departments with their validators, work groups with their weekly rules, and the
-- worktime records the server computes from the access events.
SET NAMES cp1250;

-- Card holders: staff, guest cards, printed tickets and armbands, plate-only guests. Users are never
-- deleted (the client clears a row in place), and ids stay small and dense because the users view
-- keeps one change mask per id.
CREATE TABLE `users` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(64) NOT NULL DEFAULT '',
    `identifier` VARCHAR(64) NOT NULL DEFAULT '',
    -- 0 none, 1 male, 2 female.
    `sex` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `firm` INT UNSIGNED NOT NULL DEFAULT 0,
    `department` INT UNSIGNED NOT NULL DEFAULT 0,
    `costCenter` VARCHAR(64) NOT NULL DEFAULT '',
    `workGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `doorGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Site code in the high 16 bits, card number in the low 16 bits; 0 = none.
    `cardCode` INT UNSIGNED NOT NULL DEFAULT 0,
    `cardCode2` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Numeric: the controllers take the PIN as a number and the random PIN check matches it with
    -- LIKE '%u' (no leading zeros).
    `pinCode` INT UNSIGNED NOT NULL DEFAULT 0,
    -- 0 disabled, 1 fixed term, 2 indefinite, 3 counted entries.
    `accessMode` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `dateOfBirth` DATE NOT NULL DEFAULT '0000-00-00',
    `mothersMaidenName` VARCHAR(64) NOT NULL DEFAULT '',
    `personalCardId` VARCHAR(32) NOT NULL DEFAULT '',
    `VATNumber` VARCHAR(32) NOT NULL DEFAULT '',
    `bankAccountNumber` VARCHAR(32) NOT NULL DEFAULT '',
    `socialSecurityNumber` VARCHAR(16) NOT NULL DEFAULT '',
    -- Upper case, several plates separated by blanks; searched with MATCH ... AGAINST.
    `licensePlate` VARCHAR(512) NOT NULL DEFAULT '',
    `parkingSpot` VARCHAR(16) NOT NULL DEFAULT '',
    `address` VARCHAR(128) NOT NULL DEFAULT '',
    `phone` VARCHAR(32) NOT NULL DEFAULT '',
    `email` VARCHAR(64) NOT NULL DEFAULT '',
    `note` VARCHAR(256) NOT NULL DEFAULT '',
    `validFrom` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `validTo` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `guest` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `masterCard` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `btMAC` VARCHAR(12) NOT NULL DEFAULT '',
    `btRange` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `cashAccess` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `antiPassBack` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `motocycle` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `overParkingMins` INT NOT NULL DEFAULT 0,
    `accountBalance` INT NOT NULL DEFAULT 0,
    -- Area presence kept by the server; entered != stay is an anti-passback error.
    `enteredToArea` INT UNSIGNED NOT NULL DEFAULT 0,
    `stayInArea` INT UNSIGNED NOT NULL DEFAULT 0,
    `numAccessRightsLeft` INT NOT NULL DEFAULT 0,
    `dayBasedAccessRightDecrementing` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `vehicleInParkingLot` INT UNSIGNED NOT NULL DEFAULT 0,
    `doorOpenExtraTimeoutSeconds` INT UNSIGNED NOT NULL DEFAULT 0,
    `priorityLot` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `rightForGuests` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- 1 asks the server to upload the user's access data to the controllers.
    `autoUploadRequest` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- 1 printed ticket or armband, 0 card.
    `isTicket` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `centerServerSyncRequest` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `users_name` (`name`),
    KEY `users_identifier` (`identifier`),
    KEY `users_cardCode` (`cardCode`),
    KEY `users_cardCode2` (`cardCode2`),
    KEY `users_pinCode` (`pinCode`),
    KEY `users_firm` (`firm`),
    KEY `users_department` (`department`),
    KEY `users_workGroupId` (`workGroupId`),
    KEY `users_doorGroupId` (`doorGroupId`),
    KEY `users_stayInArea` (`stayInArea`),
    KEY `users_licensePlate` (`licensePlate`(64)),
    FULLTEXT KEY `users_licensePlate_words` (`licensePlate`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Departments. SELECT * readers take field 0 as the id, field 1 as the name.
CREATE TABLE `departments` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(64) NOT NULL DEFAULT '',
    -- Hand edits of a member's worktime day then wait for a validator.
    `mustValidate` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `departments_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Users who may see (level 0), validate (1) or accept (2) the worktime of a department's staff.
CREATE TABLE `validators` (
    `departmentId` INT UNSIGNED NOT NULL DEFAULT 0,
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    `validatorLevel` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    KEY `validators_departmentId` (`departmentId`),
    KEY `validators_user_department` (`userId`, `departmentId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Work groups. SELECT * readers take field 0 as the id, field 1 as the name.
CREATE TABLE `workgroups` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(64) NOT NULL DEFAULT '',
    `enableNightShift` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `enableTimeWages` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `minuteBasedBalance` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `shiftGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `monthlyBalanceTransferHoursMin` INT UNSIGNED NOT NULL DEFAULT 0,
    `monthlyBalanceTransferHoursMax` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `workgroups_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- A work group's schedule from a day on. The editor inserts "the 19 columns in the table's order" and
-- loads the 17 schedule columns in that order, so the order below is fixed. Times are minutes after
-- midnight, lengths minutes.
CREATE TABLE `workgrouprules` (
    `groupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `validFrom` DATE NOT NULL DEFAULT '0000-00-00',
    `marginStartMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `baseStartMins1` INT UNSIGNED NOT NULL DEFAULT 0,
    `baseEndMins1` INT UNSIGNED NOT NULL DEFAULT 0,
    `baseStartMins2` INT UNSIGNED NOT NULL DEFAULT 0,
    `baseEndMins2` INT UNSIGNED NOT NULL DEFAULT 0,
    `marginEndMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `dutyStartMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `dutyEndMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `lunchMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `lunchStartMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `lunchEndMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `dutyOnShiftMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `dutyOffShiftMins` INT UNSIGNED NOT NULL DEFAULT 0,
    -- 0 normal lunch, 1 conditional, 2 part of the working time.
    `conditionalLunch` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `overtimeMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `nexonCode` VARCHAR(2) NOT NULL DEFAULT '',
    `nexonCodeOT` VARCHAR(2) NOT NULL DEFAULT '',
    PRIMARY KEY (`groupId`, `validFrom`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- One worker's day as the server computed it. Minutes are signed; -1 in a duty column means missing.
CREATE TABLE `worktimelist` (
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    `date` DATE NOT NULL DEFAULT '0000-00-00',
    `workGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `dutyOnMins` INT NOT NULL DEFAULT -1,
    `dutyOffMins` INT NOT NULL DEFAULT -1,
    `balanceMins` INT NOT NULL DEFAULT 0,
    `weeklyBalanceMins` INT NOT NULL DEFAULT 0,
    `monthlyBalanceMins` INT NOT NULL DEFAULT 0,
    `totalBalanceMins` INT NOT NULL DEFAULT 0,
    `unjustifiedMins` INT NOT NULL DEFAULT 0,
    `absenceMins` INT NOT NULL DEFAULT 0,
    `compensationMins` INT NOT NULL DEFAULT 0,
    `compensationTimes` INT NOT NULL DEFAULT 0,
    `worktimeMins` INT NOT NULL DEFAULT 0,
    `lunchtimeMins` INT NOT NULL DEFAULT 0,
    `smokingMins` INT NOT NULL DEFAULT 0,
    `modifiedBy` INT UNSIGNED NOT NULL DEFAULT 0,
    -- 0 not validated, a user id, or 4294967295 when a validation is due.
    `validatedBy` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Record type -2 ... 39.
    `absenceCode` INT NOT NULL DEFAULT 0,
    `comment` VARCHAR(128) NOT NULL DEFAULT '',
    -- 0 none, 1 full recalculation, 2 rolled balance only.
    `recalc` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `locked` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `monthlyOverwork` INT NOT NULL DEFAULT 0,
    `officialAbsence` INT NOT NULL DEFAULT 0,
    `homeOffice` INT NOT NULL DEFAULT 0,
    `mandatoryRest` INT NOT NULL DEFAULT 0,
    `monthlyCompOverwork` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`userId`, `date`),
    KEY `worktimelist_date` (`date`),
    KEY `worktimelist_recalc` (`recalc`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Month ends of the worktime accounting.
CREATE TABLE `worktimemonthends` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `date` DATE NOT NULL DEFAULT '0000-00-00',
    PRIMARY KEY (`id`),
    KEY `worktimemonthends_date` (`date`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Paid holidays with an optional make-up working day.
CREATE TABLE `payedholidays` (
    `date` DATE NOT NULL,
    `extraWorkDate` DATE NOT NULL DEFAULT '0000-00-00',
    `note` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`date`),
    KEY `payedholidays_extraWorkDate` (`extraWorkDate`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Commuter bus services an operator can be bound to.
CREATE TABLE `busservices` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(256) NOT NULL DEFAULT '',
    `capacity` INT UNSIGNED NOT NULL DEFAULT 0,
    `note` VARCHAR(256) NOT NULL DEFAULT '',
    `cardCode` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;
