-- Guest tickets and their payments, the national tourism data service (NTAK) programs and attributes,
-- parking tickets and bonus stickers.
SET NAMES cp1250;

-- One guest of a guest ticket. The rows of a ticket form a chain through linkTo; the root has linkTo 0
-- and its id is the ticket id. Ids grow with insertion: the client reads a new row back as the
-- newest row of its user.
CREATE TABLE `guests` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `time` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    `name` VARCHAR(255) NOT NULL DEFAULT '',
    -- 0 when the guest was removed from the ticket, and on the closing row of a taken-back card.
    `doorGroup` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Zero dates mean "not yet".
    `arrived` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `leaved` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `linkTo` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Set by the server when it books a payment (base fee, over-base fee).
    `basePayed` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `payed` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `preferenceInPercent` INT UNSIGNED NOT NULL DEFAULT 0,
    `userValidTo` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `programId` INT UNSIGNED NOT NULL DEFAULT 0,
    `numAccessRights` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Postal code of a domestic group or country code of a foreign one.
    `location` VARCHAR(16) NOT NULL DEFAULT '',
    `foreign` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `note` TEXT NOT NULL DEFAULT '',
    -- The issuer door that registered the card.
    `entryDoorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `licensePlate` VARCHAR(64) NOT NULL DEFAULT '',
    `targetFirm` INT UNSIGNED NOT NULL DEFAULT 0,
    `targetPerson` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `guests_user_id` (`userId`, `id`),
    KEY `guests_user_time` (`userId`, `time`),
    KEY `guests_linkTo_time` (`linkTo`, `time`),
    KEY `guests_time` (`time`),
    KEY `guests_doorGroup_time` (`doorGroup`, `time`),
    KEY `guests_arrived` (`arrived`),
    KEY `guests_entryDoor_time` (`entryDoorId`, `time`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Guest payments handed to the server for booking. While a row of a ticket exists the client shows
-- that fee as pending; the server books it (sets the paid flags of the guests it names) and removes
-- it. `id` and `receivedAt` are the server's own.
CREATE TABLE `ts_payments` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `mainTicketId` INT UNSIGNED NOT NULL DEFAULT 0,
    -- JSON: [{"id": "<pay method>", "paid": "<amount>"}, ...]
    `payMethod` TEXT NOT NULL DEFAULT '',
    `payChannelId` INT UNSIGNED NOT NULL DEFAULT 0,
    `paidForCoupon` INT NOT NULL DEFAULT 0,
    `userName` VARCHAR(64) NOT NULL DEFAULT '',
    -- 0 base fee, 1 over-base fee.
    `isOverPay` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- JSON arrays of ticket items and of other items (discounts, items without time units); each
    -- item's "id" is a guest id. The column name is spelled so by the client.
    `tickedData` MEDIUMTEXT NOT NULL DEFAULT '',
    `otherItems` MEDIUMTEXT NOT NULL DEFAULT '',
    `location` VARCHAR(16) NOT NULL DEFAULT '',
    `foreign` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `receivedAt` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (`id`),
    KEY `ts_payments_ticket` (`mainTicketId`, `isOverPay`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- NTAK ticket programs and their choice tables.
CREATE TABLE `ts_program_types` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(128) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Two levels; only categories with a parent are offered.
CREATE TABLE `ts_program_categories` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(128) NOT NULL DEFAULT '',
    `parentCategory` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_program_frequencies` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(128) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_programs` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(256) NOT NULL DEFAULT '',
    `type` INT UNSIGNED NOT NULL DEFAULT 0,
    `category` INT UNSIGNED NOT NULL DEFAULT 0,
    `frequency` INT UNSIGNED NOT NULL DEFAULT 0,
    `start` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `end` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `location` VARCHAR(256) NOT NULL DEFAULT '',
    `locationPostalCode` VARCHAR(16) NOT NULL DEFAULT '',
    -- Program ids separated by commas.
    `subProgramIdList` VARCHAR(1024) NOT NULL DEFAULT '',
    `lastModified` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `active` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The server's NTAK data-service queues; the client only counts rows with status 'ERROR'.
CREATE TABLE `ts_uses` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `time` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `guestId` INT UNSIGNED NOT NULL DEFAULT 0,
    `status` VARCHAR(32) NOT NULL DEFAULT '',
    `message` VARCHAR(512) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `ts_uses_status` (`status`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_transactions` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `time` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `mainTicketId` INT UNSIGNED NOT NULL DEFAULT 0,
    `status` VARCHAR(32) NOT NULL DEFAULT '',
    `message` VARCHAR(512) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `ts_transactions_status` (`status`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Discount steps of a guest door group: from a minute of stay on, a percent (the step at 0 is the
-- base discount).
CREATE TABLE `doorgroupguestrules` (
    `groupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `preferenceAfterMinutes` INT UNSIGNED NOT NULL DEFAULT 0,
    `preferenceInPercent` INT UNSIGNED NOT NULL DEFAULT 0,
    KEY `doorgroupguestrules_group_minutes` (`groupId`, `preferenceAfterMinutes`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- NTAK extra attribute types. Ids 5 (VAT type), 6 (discount item) and 7 (printed ticket) have fixed
-- meanings for the guest ticketing.
CREATE TABLE `doorgroup_extraattribute_types` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    -- May be given more than once per door group.
    `list` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `required` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The table holding the allowed values of an attribute type (id = the type's id).
CREATE TABLE `doorgroup_extraattribute_valuesets` (
    `id` INT UNSIGNED NOT NULL,
    `tableName` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- A door group's attributes, rewritten as a whole by the editor. The value is NULL when a required
-- attribute was left empty.
CREATE TABLE `doorgroup_extraattributes` (
    `doorGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `attributeId` INT UNSIGNED NOT NULL DEFAULT 0,
    `value` VARCHAR(255) NULL DEFAULT NULL,
    KEY `doorgroup_extraattributes_group_attribute` (`doorGroupId`, `attributeId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Value sets of the attribute types. VAT types also give the rate printed on tickets.
CREATE TABLE `vattypes` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    `value` DOUBLE NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `vattypes_const` (`const`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_ticket_kinds` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_age_groups` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_item_markers` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `ts_yes_no` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Pay methods; bit 2 of the module mask offers a method in this client, currency 0 is the home one.
CREATE TABLE `paymethods` (
    `id` INT UNSIGNED NOT NULL,
    `const` VARCHAR(64) NOT NULL DEFAULT '',
    `modulebitmask` INT UNSIGNED NOT NULL DEFAULT 0,
    `currencyIndex` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Countries offered for a foreign guest group; their names are in korvantadiary group 8.
CREATE TABLE `countrycodes` (
    `id` INT UNSIGNED NOT NULL,
    `countryCode` VARCHAR(8) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Names by group, language and identifier.
CREATE TABLE `korvantadiary` (
    `groupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `lang` VARCHAR(8) NOT NULL DEFAULT '',
    `identifier` INT UNSIGNED NOT NULL DEFAULT 0,
    `text` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`groupId`, `lang`, `identifier`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Known Hungarian postal codes; a domestic guest group's code must be one of them.
CREATE TABLE `zipcodes` (
    `zipCode` INT NOT NULL,
    PRIMARY KEY (`zipCode`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Parking tickets issued by the parking machines. A barcode is unique per issuing server.
CREATE TABLE `parkingtickets` (
    `barcode` VARCHAR(32) NOT NULL,
    `server` VARCHAR(64) NOT NULL DEFAULT '',
    `licensePlate` VARCHAR(32) NOT NULL DEFAULT '',
    `startTime` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `payTime` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `payedUntil` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `mustLeaveUntil` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    -- Free time units; fractional, and shown in event notes as the server prints a double ("1.5").
    `freeUnits` DOUBLE NOT NULL DEFAULT 0,
    `firmId` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`barcode`, `server`),
    KEY `parkingtickets_startTime` (`startTime`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Printed bonus stickers (free parking units). Codes have bit 31 set: "%010u" of 2147483648 and up.
CREATE TABLE `bonustickets` (
    `barcode` VARCHAR(10) NOT NULL,
    `creator` VARCHAR(255) NOT NULL DEFAULT '',
    `creationTime` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `usingTime` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `ticketBarcode` VARCHAR(32) NOT NULL DEFAULT '',
    `unitsToGive` INT UNSIGNED NOT NULL DEFAULT 0,
    `validTo` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    -- Login name of the owning server, '' = all servers.
    `server` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`barcode`),
    KEY `bonustickets_creationTime` (`creationTime`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;
