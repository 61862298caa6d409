-- Statements of the list views and of the saving of their pending edits, with their format fields
-- filled with sample values of the demo site; the filter rules of each view are spliced in where
-- the view takes them.

-- saving pending edits: operator's column settings and panels
UPDATE `installers` SET `columnWidths`='i1;40;130;220;I1;0;1;2;', `visibleWindowFlags`='9' WHERE `id`='1'

-- saving pending edits: mail settings for change notices
SELECT `name`, `value` FROM `config` WHERE `name`='smtpHost' OR `name`='smtpPort' OR `name`='smtpLoginName' OR `name`='smtpPassword' OR `name`='mailFrom' OR `name`='mailRecipients' OR `name`='serverName' OR `name`='serverDescription'

-- event list: count of a page (legacy road) with every filter rule of the events view
SELECT DISTINCT count(*) FROM `eventlist` e LEFT JOIN `doors` d ON e.doorId = d.id LEFT JOIN `users` u ON e.userId = u.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN `departments` dm ON u.department = dm.id LEFT JOIN `workgroups` wg ON u.workGroupId = wg.id LEFT JOIN `eventlabels_lang_hun` el USING (`event`) LEFT JOIN `functionlabels` fl USING (`functionCode`) LEFT JOIN `guests` g ON g.id = IF(e.guestId, (SELECT `id` FROM `guests` WHERE `userId`=e.userId AND `time`<=e.time ORDER BY `time` DESC LIMIT 1), 0) LEFT JOIN `firms` f ON f.id = IF(e.guestId, g.targetFirm, u.firm) LEFT JOIN `users` tp ON tp.id = IF(e.guestId, g.targetPerson, 0)  LEFT JOIN `doorgroups` gdg ON g.doorGroup = gdg.id LEFT JOIN `installers` i ON e.server = i.name WHERE (e.time >= '2024-05-01 00:00:00' AND  e.time <= '2024-05-31 23:59:59' AND  (e.time > '0000-00-00 00:00:00' OR   (e.time = '0000-00-00 00:00:00' AND e.id > '0')) AND e.doorId IN (513, 514, 774))  AND (u.name LIKE '%12,7%' OR (e.guestId=0 AND u.id IN (12, 7)) OR (e.guestId>0 AND u.cardCode IN (12, 7)))  
 AND (g.name LIKE '%3%' OR e.guestId IN (3)) 
 AND (e.userId AND (f.name LIKE '%1,2%' OR u.firm IN (1, 2)))  
 AND NOT (e.userId AND (u.costCenter LIKE '%K-1%')) 
 AND (e.userId AND (dg.name LIKE '%2%' OR u.doorGroupId IN (2)))  
 AND (e.userId AND (dm.name LIKE '%2%' OR u.department IN (2)))  
 AND (e.userId AND (wg.name LIKE '%nappal%')) 
 AND (e.note LIKE '%csomag%' OR (e.guestId > 0 AND (g.note LIKE '%csomag%' OR g.licensePlate LIKE '%csomag%' OR (tp.name LIKE '%csomag%')))) 
 AND (el.text LIKE '%5,3%' OR e.event IN (5, 3)) 
 AND (fl.text LIKE '%1%' OR e.functionCode IN (1)) 
 AND ((e.server LIKE '%srv%') || (i.note LIKE '%srv%')) 
 LIMIT 10000

-- event list: one page of events with every filter rule of the events view
SELECT DISTINCT e.id, e.time, e.doorId, IFNULL(d.name, '<n/a>'), e.event, IFNULL(el.text, '<n/a>'), e.functionCode, IFNULL(fl.text, '<n/a>'), e.userId, IFNULL(u.name, '<n/a>'), IFNULL(f.id, '0'), IFNULL(f.name, '<n/a>'), IF((e.event IN (24, 25) AND (u.firm IS NOT NULL)), e.numVehiclesInParkingLot, ''), IFNULL(u.costCenter, ''), IFNULL(u.doorGroupId, '0'), IFNULL(dg.name, '<n/a>'), IFNULL(u.department, '0'), IFNULL(dm.name, '<n/a>'), IFNULL(u.workGroupId, '0'), IFNULL(wg.name, '<n/a>'), e.note, e.guestId, IFNULL(g.doorGroup, 0), IFNULL(g.name, ''), IFNULL(g.licensePlate, ''), IFNULL(g.targetFirm, ''), IFNULL(g.targetPerson, ''), IFNULL(g.note, ''), IFNULL(gdg.name, '<n/a>'), CONCAT(e.server, IF(TRIM(IFNULL(i.note, '')) = '', '', CONCAT(' - ', TRIM(i.note)))), IFNULL(g.payed, 0), e.disabled, IFNULL(u.cardCode, '0'), IFNULL(tp.name, '<n/a>') FROM `eventlist` e LEFT JOIN `doors` d ON e.doorId = d.id LEFT JOIN `users` u ON e.userId = u.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN `departments` dm ON u.department = dm.id LEFT JOIN `workgroups` wg ON u.workGroupId = wg.id LEFT JOIN `eventlabels_lang_hun` el USING (`event`) LEFT JOIN `functionlabels` fl USING (`functionCode`) LEFT JOIN `guests` g ON g.id = IF(e.guestId, (SELECT `id` FROM `guests` WHERE `userId`=e.userId AND `time`<=e.time ORDER BY `id` DESC ,`time` DESC LIMIT 1), 0) LEFT JOIN `firms` f ON f.id = IF(e.guestId, g.targetFirm, u.firm) LEFT JOIN `users` tp ON tp.id = IF(e.guestId, g.targetPerson, 0)  LEFT JOIN `doorgroups` gdg ON g.doorGroup = gdg.id LEFT JOIN `installers` i ON e.server = i.name WHERE (e.time >= '2024-05-01 00:00:00' AND  e.time <= '2024-05-31 23:59:59' AND  (e.time > '0000-00-00 00:00:00' OR   (e.time = '0000-00-00 00:00:00' AND e.id > '0')) AND e.doorId IN (513, 514, 774))  AND (u.name LIKE '%12,7%' OR (e.guestId=0 AND u.id IN (12, 7)) OR (e.guestId>0 AND u.cardCode IN (12, 7)))  
 AND (g.name LIKE '%3%' OR e.guestId IN (3)) 
 AND (e.userId AND (f.name LIKE '%1,2%' OR u.firm IN (1, 2)))  
 AND NOT (e.userId AND (u.costCenter LIKE '%K-1%')) 
 AND (e.userId AND (dg.name LIKE '%2%' OR u.doorGroupId IN (2)))  
 AND (e.userId AND (dm.name LIKE '%2%' OR u.department IN (2)))  
 AND (e.userId AND (wg.name LIKE '%nappal%')) 
 AND (e.note LIKE '%csomag%' OR (e.guestId > 0 AND (g.note LIKE '%csomag%' OR g.licensePlate LIKE '%csomag%' OR (tp.name LIKE '%csomag%')))) 
 AND (el.text LIKE '%5,3%' OR e.event IN (5, 3)) 
 AND (fl.text LIKE '%1%' OR e.functionCode IN (1)) 
 AND ((e.server LIKE '%srv%') || (i.note LIKE '%srv%')) 
 ORDER BY e.time ASC, e.id ASC LIMIT 10000

-- anti-passback errors view: users in the wrong area
SELECT DISTINCT u.id, u.name, u.enteredToArea, IF(u.enteredToArea, IFNULL(a1.name, '<n/a>'), 'kívül'), u.stayInArea, IF(u.stayInArea, IFNULL(a2.name, '<n/a>'), 'kívül') FROM `users` u LEFT JOIN `areas` a1 ON u.enteredToArea = a1.id LEFT JOIN `areas` a2 ON u.stayInArea = a2.id WHERE u.enteredToArea != u.stayInArea ORDER BY u.name ASC

-- users view: firm choices
SELECT * FROM `firms` ORDER BY `name` ASC

-- users view: department choices
SELECT * FROM `departments` ORDER BY `name` ASC

-- users view: work group choices
SELECT * FROM `workgroups` ORDER BY `name` ASC

-- users view: door group choices
SELECT * FROM `doorgroups` ORDER BY `name` ASC

-- users view: area choices
SELECT DISTINCT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, 'nincs megadva') FROM `areas` a LEFT JOIN `firms` f ON a.firmId = f.id ORDER BY a.name ASC

-- users view: count in duplicates mode
SELECT COUNT(*) FROM (SELECT u.id FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `users` u2 ON ((u.identifier = u2.identifier AND u.identifier <> '') OR (u.cardCode = u2.cardCode AND u.cardCode) OR (u.cardCode2 = u2.cardCode2 AND u.cardCode2) OR (u.cardCode = u2.cardCode2 AND u.cardCode) OR (u.pinCode = u2.pinCode AND u.pinCode) OR (u.btMAC = u2.btMAC AND u.btMAC <> '')) WHERE u.id>=0 AND u.id != u2.id GROUP BY u.id) t

-- users view: count with the filter rules
SELECT DISTINCT count(*) FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id WHERE u.id>=0 AND u.firm='2'  AND (u.name LIKE '%12,7%' OR (u.id IN (12, 7)))  
 AND (u.identifier LIKE '%A0%') 
 AND (f.name LIKE '%1,2%' OR u.firm IN (1, 2))  
 AND (u.costCenter LIKE '%K-1%') 
 AND (u.cardCode IN (0) OR u.cardCode2 IN (0)) 
 AND NOT (u.licensePlate LIKE '%ABC%') 
 AND (u.note LIKE '%VIP%') 
 AND (u.validFrom <= NOW() AND u.validTo >= NOW()) 
 AND NOT (u.validFrom > NOW() OR u.validTo < NOW()) 
ORDER BY u.id ASC

-- users view: duplicates
SELECT DISTINCT u.id, u.name, u.identifier, u.sex, IFNULL(f.id, 0), IFNULL(f.name, 'nincs megadva'), IFNULL(d.id, 0), IFNULL(d.name, 'nincs megadva'), u.costCenter, IFNULL(w.id, 0), IFNULL(w.name, 'nincs megadva'), IFNULL(dg.id, 0), IFNULL(dg.name, 'nincs megadva'), u.cardCode, u.cardCode2, u.pinCode, u.accessMode, u.dateOfBirth, u.mothersMaidenName, u.personalCardId, u.VATNumber, u.bankAccountNumber, u.socialSecurityNumber, u.licensePlate, u.parkingSpot, u.address, u.phone, u.email, u.note, u.validFrom, u.validTo, u.guest, u.btMAC, u.btRange, u.cashAccess, u.antiPassBack, u.motocycle, u.overParkingMins, u.accountBalance, u.stayInArea, IFNULL(sia.name, '<n/a>'), u.numAccessRightsLeft, u.dayBasedAccessRightDecrementing, u.vehicleInParkingLot, IFNULL(vipl.name, '<n/a>'), u.doorOpenExtraTimeoutSeconds, u.priorityLot, u.rightForGuests, u.autoUploadRequest, u.masterCard FROM `users` u LEFT JOIN `users` u2 ON ((u.identifier = u2.identifier AND u.identifier <> '') OR (u.cardCode = u2.cardCode AND u.cardCode) OR (u.cardCode2 = u2.cardCode2 AND u.cardCode2) OR (u.cardCode = u2.cardCode2 AND u.cardCode) OR (u.pinCode = u2.pinCode AND u.pinCode) OR (u.btMAC = u2.btMAC AND u.btMAC <> '')) LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` d ON u.department = d.id LEFT JOIN `workgroups` w ON u.workGroupId = w.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN `areas` sia ON u.stayInArea = sia.id LEFT JOIN `areas` vipl ON u.vehicleInParkingLot = vipl.id WHERE u.id>=500 AND u.id != u2.id GROUP BY u.id

-- users view: one page of users with the filter rules
SELECT DISTINCT u.id, u.name, u.identifier, u.sex, IFNULL(f.id, 0), IFNULL(f.name, 'nincs megadva'), IFNULL(dm.id, 0), IFNULL(dm.name, 'nincs megadva'), u.costCenter, IFNULL(w.id, 0), IFNULL(w.name, 'nincs megadva'), IFNULL(dg.id, 0), IFNULL(dg.name, 'nincs megadva'), u.cardCode, u.cardCode2, u.pinCode, u.accessMode, u.dateOfBirth, u.mothersMaidenName, u.personalCardId, u.VATNumber, u.bankAccountNumber, u.socialSecurityNumber, u.licensePlate, u.parkingSpot, u.address, u.phone, u.email, u.note, u.validFrom, u.validTo, u.guest, u.btMAC, u.btRange, u.cashAccess, u.antiPassBack, u.motocycle, u.overParkingMins, u.accountBalance, u.stayInArea, IFNULL(sia.name, '<n/a>'), u.numAccessRightsLeft, u.dayBasedAccessRightDecrementing, u.vehicleInParkingLot, IFNULL(vipl.name, '<n/a>'), u.doorOpenExtraTimeoutSeconds, u.priorityLot, u.rightForGuests, u.autoUploadRequest, u.masterCard FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id LEFT JOIN `workgroups` w ON u.workGroupId = w.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN `areas` sia ON u.stayInArea = sia.id LEFT JOIN `areas` vipl ON u.vehicleInParkingLot = vipl.id WHERE u.id>=0  AND (u.name LIKE '%12,7%' OR (u.id IN (12, 7)))  
 AND (u.identifier LIKE '%A0%') 
 AND (f.name LIKE '%1,2%' OR u.firm IN (1, 2))  
 AND (u.costCenter LIKE '%K-1%') 
 AND (u.id AND (dm.name LIKE '%2%' OR u.department IN (2)))  
 AND (u.cardCode IN (0) OR u.cardCode2 IN (0)) 
 AND NOT (u.licensePlate LIKE '%ABC%') 
 AND (u.note LIKE '%VIP%') 
 AND (u.validFrom <= NOW() AND u.validTo >= NOW()) 
 AND NOT (u.validFrom > NOW() OR u.validTo < NOW()) 
ORDER BY u.id ASC LIMIT 100

-- saving the users view: a deleted user cleared in place
UPDATE `users` SET `name`='', `identifier`='', `sex`='0', `firm`='0', `department`='0', `costCenter`='', `workGroupId`='0', `doorGroupId`='0', `cardCode`='0', `cardCode2`='0', `pinCode`='0000', `accessMode`='0', `dateOfBirth`='0000-00-00', `mothersMaidenName`='', `personalCardId`='', `VATNumber`='', `bankAccountNumber`='', `socialSecurityNumber`='', `licensePlate`='', `parkingSpot`='', `address`='', `phone`='', `email`='', `note`='', `validFrom`='0000-00-00 00:00:00', `validTo`='0000-00-00 00:00:00', `guest`='0', `masterCard`='0', `btMAC`='', `btRange`='0', `cashAccess`='0', `antiPassBack`='0', `motocycle`='0', `overParkingMins`='0', `accountBalance`='0', `numAccessRightsLeft`='0', `dayBasedAccessRightDecrementing`='0', `doorOpenExtraTimeoutSeconds`='0', `priorityLot`='0', `enteredToArea`='0', `stayInArea`='0', `vehicleInParkingLot`='0', `rightForGuests`='0' WHERE `id`='40'

-- saving the users view: area override
UPDATE `users` SET `enteredToArea`='3', `stayInArea`='3' WHERE `id`='12'

-- saving the users view: vehicle state override
UPDATE `users` SET `vehicleInParkingLot`='1' WHERE `id`='12'

-- saving the users view: new user
INSERT INTO `users` (`name`, `identifier`, `sex`, `firm`, `department`, `costCenter`, `workGroupId`, `doorGroupId`, `cardCode`, `cardCode2`, `pinCode`, `accessMode`, `dateOfBirth`, `mothersMaidenName`, `personalCardId`, `VATNumber`, `bankAccountNumber`, `socialSecurityNumber`, `licensePlate`, `parkingSpot`, `address`, `phone`, `email`, `note`, `validFrom`, `validTo`, `guest`, `masterCard`, `btMAC`, `btRange`, `cashAccess`, `antiPassBack`, `motocycle`, `overParkingMins`, `accountBalance`, `numAccessRightsLeft`, `dayBasedAccessRightDecrementing`, `doorOpenExtraTimeoutSeconds`, `priorityLot`, `rightForGuests`) VALUES ('Szabó Gergely', 'A0412', '1', '2', '3', 'K-120', '1', '2', '131073', '', '4711', '1', '1985-03-12', 'Kiss Ilona', '123456AB', '8123456789', '11773016-11111111', '123456789', 'ABC123 XYZ789', 'P-12', 'Budapest, Váci út 1.', '+36 1 234 5678', 'szabo.gergely@example.com', 'Megjegyzés', '2024-01-01 00:00:00', '2024-12-31 23:59:59', '0', '0', 'A1B2C3D4E5F6', '50', '0', '1', '0', '', '0', '', '0', '5', '0', '1')

-- saving the users view: full update
UPDATE `users` SET `name`='Szabó Gergely', `identifier`='A0412', `sex`='1', `firm`='1', `department`='1', `costCenter`='K-120', `workGroupId`='1', `doorGroupId`='1', `cardCode`='131073', `cardCode2`='', `pinCode`='4711', `accessMode`='1', `dateOfBirth`='1985-03-12', `mothersMaidenName`='minta', `personalCardId`='minta', `VATNumber`='minta', `bankAccountNumber`='minta', `socialSecurityNumber`='minta', `licensePlate`='ABC123', `parkingSpot`='minta', `address`='minta', `phone`='minta', `email`='szabo.gergely@example.com', `note`='minta', `validFrom`='2024-01-01 00:00:00', `validTo`='2024-12-31 23:59:59', `guest`='1', `masterCard`='1', `btMAC`='A1B2C3D4E5F6', `btRange`='1', `cashAccess`='1', `antiPassBack`='1', `motocycle`='1', `overParkingMins`='', `accountBalance`='0', `numAccessRightsLeft`='0', `dayBasedAccessRightDecrementing`='1', `doorOpenExtraTimeoutSeconds`='5', `priorityLot`='1', `rightForGuests`='1', `autoUploadRequest`='1' WHERE `id`='12'

-- saving the users view: recorder's update
UPDATE `users` SET `name`='Szabó Gergely', `identifier`='A0412', `sex`='1', `firm`='1', `department`='1', `costCenter`='K-120', `workGroupId`='1', `cardCode`='131073', `cardCode2`='0', `pinCode`='4711', `accessMode`='1', `dateOfBirth`='', `mothersMaidenName`='minta', `personalCardId`='minta', `VATNumber`='minta', `bankAccountNumber`='minta', `socialSecurityNumber`='minta', `licensePlate`='ABC123', `parkingSpot`='minta', `address`='minta', `phone`='minta', `email`='minta', `note`='minta', `btMAC`='', `btRange`='1', `motocycle`='1', `numAccessRightsLeft`='0', `dayBasedAccessRightDecrementing`='1', `doorOpenExtraTimeoutSeconds`='', `priorityLot`='1', `rightForGuests`='1', `autoUploadRequest`='1' WHERE `id`='12'

-- areas view: firm choices
SELECT * FROM `firms` ORDER BY `name` ASC

-- areas view: door group choices
SELECT * FROM `doorgroups` ORDER BY `id` ASC

-- areas view: door choices
SELECT `id`, `name` FROM `doors` ORDER BY `id` ASC

-- areas view: fill
SELECT DISTINCT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, 'nincs megadva'), a.lunchArea, a.excludeFromFireService, a.capacity, IFNULL(g.id, 0) AS gid, IFNULL(g.name, 'nincs megadva'), a.doorIdOfSensorInputForOccupation, a.mailRecipients, a.enteringDelayInSeconds FROM `areas` a LEFT JOIN `firms` f ON a.firmId = f.id LEFT JOIN `doorgroups` g ON a.doorGroupOfOwners = g.id ORDER BY a.id ASC

-- areas view: doors still using an area
SELECT * FROM `doors` WHERE `areaFrom`='3' OR `areaTo`='3' LIMIT 1

-- areas view: delete
DELETE FROM `areas` WHERE `id`='8'

-- areas view: insert
INSERT INTO `areas` (`name`, `firmId`, `lunchArea`, `excludeFromFireService`, `capacity`, `doorGroupOfOwners`, `doorIdOfSensorInputForOccupation`, `mailRecipients`, `enteringDelayInSeconds`) VALUES ('Új raktár', '2', '0', '0', '', '3', '0', 'raktar@example.com; portas@example.com', '')

-- areas view: update
UPDATE `areas` SET `name`='Külső parkoló', `firmId`='1', `lunchArea`='0', `excludeFromFireService`='0', `capacity`='120', `doorGroupOfOwners`='6', `doorIdOfSensorInputForOccupation`='1047',`mailRecipients`='', `enteringDelayInSeconds`='30' WHERE `id`='1'

-- doors and door groups views: area choices
SELECT DISTINCT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, 'nincs megadva') FROM `areas` a LEFT JOIN `firms` f ON a.firmId = f.id ORDER BY a.id ASC

-- doors view: function code choices
SELECT `functionCode`, `text` FROM `functionlabels` WHERE `functionCode`>0 ORDER BY `functionCode` ASC

-- doors view: alternate trigger door choices
SELECT `id`, `name` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), (`id` & 0xff), ((`id` >> 8) & 0x01) | ((`id` >> 18) & 0x0e) ASC

-- doors view: time zone choices
SELECT `id`, `name` FROM `timezones` ORDER BY `id` ASC

-- doors view: printer tape types
SELECT `value` FROM `config` WHERE `name`='printerTapeTypes'

-- doors view: fill
SELECT DISTINCT d.id, d.name, d.type, IFNULL(a1.id, 0), IFNULL(a1.name, 'kívül'), IFNULL(f1.id, 0), IFNULL(f1.name, 'nincs megadva'), IFNULL(a2.id, 0), IFNULL(a2.name, 'kívül'), IFNULL(f2.id, 0), IFNULL(f2.name, 'nincs megadva'), d.antiPassBack, d.emergencyOpening, d.guestEntry, d.denyOnInput, d.baseFunctionCode, d.printerTapeLengthInMm, d.printerTapeAlertUnderMm, d.ipCamUrl, d.alternateTriggerDoorId, d.alternateTriggerTwoDoorsMode, d.autoOpenTimeZone, d.autoOpenStartByAccess, d.cardCodeBitDepth, d.doorSensorPolarity, d.doorOpenMessage, d.doorCloseMessage, d.doorForceOpenMessage, d.doorOpenTimeoutMessage, d.doorOpenTimeoutSeconds, d.doorAlarmInputActivatedMessage, d.doorAlarmInputDeactivatedMessage, d.doorTamperOpenedMessage, d.doorTamperClosedMessage, d.decrementsNumAccessRightsLeft, d.K4SerialDevicePath, d.camId, d.autoUploadEnabled, d.mapTitle FROM `doors` d LEFT JOIN `areas` a1 ON a1.id = d.areaFrom LEFT JOIN `firms` f1 ON f1.id = a1.firmId LEFT JOIN `areas` a2 ON a2.id = d.areaTo LEFT JOIN `firms` f2 ON f2.id = a2.firmId ORDER BY ((d.id >> 9) & 0x3ff), (d.id & 0xff), ((d.id >> 8) & 0x01) | ((d.id >> 18) & 0x0e) ASC

-- doors view: delete
DELETE FROM `doors` WHERE `id`='521'

-- doors view: stored tape length
SELECT `printerTapeLengthInMm` from `doors` WHERE `id`='1025'

-- doors view: tape change event
INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), 1025, 80, 'Cserélte: Kovács Anna; Nyomtatószalag: 18000 mm')

-- doors view: update with the tape
UPDATE `doors` SET `name`='Főbejárat', `areaFrom`='0', `areaTo`='3', `antiPassBack`='1', `emergencyOpening`='1', `guestEntry`='1', `denyOnInput`='1', `baseFunctionCode`='1', `printerTapeLengthInMm`='18000', `printerTapeAlertUnderMm`='1', `ipCamUrl`='rtsp://127.0.0.1:8554/kamera1', `alternateTriggerDoorId`='1', `alternateTriggerTwoDoorsMode`='1', `autoOpenTimeZone`='1', `autoOpenStartByAccess`='1', `cardCodeBitDepth`='32', `doorSensorPolarity`='1', `doorOpenMessage`='Ajtó nyitva', `doorCloseMessage`='Ajtó zárva', `doorForceOpenMessage`='Erőszakos nyitás!', `doorOpenTimeoutMessage`='Nyitva felejtve', `doorOpenTimeoutSeconds`='30', `doorAlarmInputActivatedMessage`='Riasztás', `doorAlarmInputDeactivatedMessage`='Riasztás vége', `doorTamperOpenedMessage`='Szabotázs', `doorTamperClosedMessage`='Szabotázs vége', `decrementsNumAccessRightsLeft`='', `K4SerialDevicePath`='', `camID`='', `autoUploadEnabled`='1', `mapTitle`='Földszint' WHERE `id`='513'

-- doors view: update without the tape
UPDATE `doors` SET `name`='Főbejárat', `areaFrom`='0', `areaTo`='3', `antiPassBack`='1', `emergencyOpening`='1', `guestEntry`='1', `denyOnInput`='1', `baseFunctionCode`='1', `printerTapeAlertUnderMm`='1', `ipCamUrl`='rtsp://127.0.0.1:8554/kamera1', `alternateTriggerDoorId`='1', `alternateTriggerTwoDoorsMode`='1', `autoOpenTimeZone`='1', `autoOpenStartByAccess`='1', `cardCodeBitDepth`='32', `doorSensorPolarity`='1', `doorOpenMessage`='Ajtó nyitva', `doorCloseMessage`='Ajtó zárva', `doorForceOpenMessage`='Erőszakos nyitás!', `doorOpenTimeoutMessage`='Nyitva felejtve', `doorOpenTimeoutSeconds`='30', `doorAlarmInputActivatedMessage`='Riasztás', `doorAlarmInputDeactivatedMessage`='Riasztás vége', `doorTamperOpenedMessage`='Szabotázs', `doorTamperClosedMessage`='Szabotázs vége', `decrementsNumAccessRightsLeft`='', `K4SerialDevicePath`='', `camID`='', `autoUploadEnabled`='1', `mapTitle`='Földszint' WHERE `id`='513'

-- doors and door groups views: emergency actions re-read
update doors set emergencyAction=((emergencyAction & 0x3f) | 0x80) where emergencyAction>0

-- doors and door groups views: automatic opening re-read
update doors set autoOpenAction=((autoOpenAction & 0x3f) | 0x80) where autoOpenAction>0

-- door groups view: door choices
SELECT `id`, `name` FROM `doors` ORDER BY `id` ASC

-- door groups view: door group choices
SELECT DISTINCT `id`, `name` FROM `doorgroups` ORDER BY `id` ASC

-- door groups view: fill with the tourism data readiness
SELECT dg.id, dg.name, dg.emergencyReader, dg.ncno, dg.guestExitReader, dg.guestExitReadersGroupId, dg.monthlyPrice, dg.requiredMinimalPrice, dg.disableRelayBoards, dg.guestUnitPrice, dg.guestBaseUnits, dg.guestMaxUnits, dg.guestMinGroupMembers, dg.guestSelectableFrom, dg.guestSelectableTo, dg.guestSelectableOnDays, dg.guestValidForDays, dg.guestNumAccessRights, dg.parkingArea, dg.maxOverParkingMins, TSIsTicketTypeNtakReady(dg.id) FROM `doorgroups` dg ORDER BY dg.id ASC

-- door groups view: delete
DELETE FROM `doorgroups` WHERE `id`='30'

-- door groups view: delete the group's rules
DELETE FROM `doorgrouprules` WHERE `groupId`='30'

-- door groups view: delete the group's discount steps
DELETE FROM `doorgroupguestrules` WHERE `groupId`='30'

-- door groups view: insert
INSERT INTO `doorgroups` (`name`, `emergencyReader`, `ncno`, `guestExitReader`, `guestExitReadersGroupId`, `monthlyPrice`, `requiredMinimalPrice`, `disableRelayBoards`, `guestUnitPrice`, `guestBaseUnits`, `guestMaxUnits`, `guestMinGroupMembers`, `guestSelectableFrom`, `guestSelectableTo`, `guestSelectableOnDays`, `guestValidForDays`, `guestNumAccessRights`, `parkingArea`, `maxOverParkingMins`) VALUES ('Fürdő / Felnőtt / Esti jegy', '0', '1', '1035', '0', '0', '0', '0', '1200', '2', '4', '1', '17:00:00', '', '127', '1', '0', '1', '0')

-- door groups view: update
UPDATE `doorgroups` SET `name`='Fürdő / Felnőtt / Esti jegy', `emergencyReader`='0', `ncno`='1', `guestExitReader`='1035', `guestExitReadersGroupId`='0', `monthlyPrice`='0', `requiredMinimalPrice`='0', `disableRelayBoards`='1', `guestUnitPrice`='1200', `guestBaseUnits`='2', `guestMaxUnits`='4', `guestMinGroupMembers`='1', `guestSelectableFrom`='17:00:00', `guestSelectableTo`='', `guestSelectableOnDays`='127', `guestValidForDays`='1', `guestNumAccessRights`='1', `parkingArea`='1', `maxOverParkingMins`='1' WHERE `id`='10'

-- door groups view: both actions re-read
update doors set emergencyAction=((emergencyAction & 0x3f) | 0x80), autoOpenAction=((autoOpenAction & 0x3f) | 0x80)

-- firms view: fill
SELECT `id`, `name`, `VATNumber`, `bankAccountNumber`, `state`, `address`, `postalCode`, `phone`, `email`, `webPage`, `shortName`, `bonusUnitsByTerminal`, `bonusPerDay` FROM `firms` ORDER BY `id` ASC

-- firms view: users still in a firm
SELECT * FROM `users` WHERE `firm`='3' LIMIT 1

-- firms view: delete
DELETE FROM `firms` WHERE `id`='6'

-- firms view: insert
INSERT INTO `firms` (`name`, `VATNumber`, `bankAccountNumber`, `state`, `address`, `postalCode`, `phone`, `email`, `webPage`, `shortName`, `bonusUnitsByTerminal`, `bonusPerDay`) VALUES ('Zala Szerviz Kft.', '12345678-2-20', '11773016-22222222', 'Zalaegerszeg', 'Kossuth u. 2.', '8900', '+36 92 123 456', 'info@example.com', 'www.example.com', 'ZalaSzerviz', '', '')

-- firms view: update
UPDATE `firms` SET `name`='Duna Logisztika Zrt.', `VATNumber`='minta', `bankAccountNumber`='minta', `state`='minta', `address`='minta', `postalCode`='minta', `phone`='minta', `email`='minta', `webPage`='minta', `shortName`='minta', `bonusUnitsByTerminal`='2', `bonusPerDay`='10' WHERE `id`='2'

-- departments view: fill with the validator filter
SELECT DISTINCT d.id, d.name, d.mustValidate FROM `departments` d LEFT JOIN `validators` v ON (v.departmentId = d.id) LEFT JOIN `users` u ON (u.id = v.userId) WHERE 1  AND (u.name LIKE '%3%' OR (u.id IN (3)))  
 ORDER BY d.id ASC

-- departments view: users still in a department
SELECT * FROM `users` WHERE `department`='2' LIMIT 1

-- departments view: delete
DELETE FROM `departments` WHERE `id`='6'

-- departments view: insert
INSERT INTO `departments` (`name`, `mustValidate`) VALUES ('Minőségbiztosítás', '1')

-- departments view: update
UPDATE `departments` SET `name`='Informatika', `mustValidate`='0' WHERE `id`='2'

-- departments view: hand edits validated when validation is switched off
UPDATE worktimelist w SET w.validatedBy=0 WHERE w.modifiedBy>0 AND w.validatedBy IN (0, 0xffffffff) AND (SELECT u.department FROM users u WHERE u.id=w.userId LIMIT 1)='2'

-- work groups view: fill
SELECT DISTINCT `id`, `name`, `enableNightShift`, `enableTimeWages`, `minuteBasedBalance`, `shiftGroupId`, `monthlyBalanceTransferHoursMin`, `monthlyBalanceTransferHoursMax`FROM `workgroups` ORDER BY `id` ASC

-- work groups view: users still in a work group
SELECT * FROM `users` WHERE `workGroupId`='1' LIMIT 1

-- work groups view: delete
DELETE FROM `workgroups` WHERE `id`='4'

-- work groups view: delete the group's rules
DELETE FROM `workgrouprules` WHERE `groupId`='4'

-- work groups view: insert
INSERT INTO `workgroups` (`name`, `enableNightShift`, `enableTimeWages`, `minuteBasedBalance`, `shiftGroupId`, `monthlyBalanceTransferHoursMin`, `monthlyBalanceTransferHoursMax`) VALUES ('Éjszakás', '1', '0', '1', '', '0', '')

-- work groups view: update
UPDATE `workgroups` SET `name`='Általános nappalos', `enableNightShift`='0', `enableTimeWages`='0', `minuteBasedBalance`='1', `shiftGroupId`='0', `monthlyBalanceTransferHoursMin`='0', `monthlyBalanceTransferHoursMax`='16' WHERE `id`='1'

-- operators view: right template choices
SELECT `id`, `name` FROM `righttemplates` ORDER BY `id`

-- operators view: firm choices
SELECT `id`, `name` FROM `firms` ORDER BY `name` ASC

-- operators view: bus service choices
SELECT `id`, `name` FROM `busservices` ORDER BY `name` ASC

-- operators view: fill with the filter rules
SELECT DISTINCT i.id, i.name, IF(i.pass='', '', '*****'), IF(i.ldapUserName='', '', '*****'), i.userClientAsDefault, i.userId, IFNULL(u.name, 'nincs megadva'), i.firmId, IFNULL(f.name, 'nincs megadva'), i.rightTemplateId, i.columnWidths, i.language, i.note, i.busServiceId, IFNULL(b.name, 'nincs megadva') FROM `installers` i LEFT JOIN `users` u ON i.userId = u.id LEFT JOIN `firms` f ON i.firmId = f.id LEFT JOIN `busservices` b ON i.busServiceId = b.id  WHERE 1  AND ((u.name LIKE '%3%' OR (u.id IN (3)))  OR (i.name LIKE '%3%')) 
 ORDER BY i.id ASC

-- operators view: delete
DELETE FROM `installers` WHERE `id`='9'

-- operators view: update with a changed LDAP name
UPDATE `installers` SET `name`='porta', `ldapUserName`=SRVHashPersonalData('nagy.peter'), `userClientAsDefault`='0', `userId`='5', `firmId`='0', `rightTemplateId`='3', `columnWidths`='i1;80;120;I1;0;1;', `language`='lang_hun', `note`='Portaszolgálat', `busServiceId`='0' WHERE `id`='3'

-- operators view: another operator's update, a password typed anew and the LDAP name removed
UPDATE `installers` SET `name`='porta', `pass`='Uj-Jelszo-2024', `ldapUserName`= '', `userClientAsDefault`='0', `userId`='5', `firmId`='0', `rightTemplateId`='3', `language`='lang_hun', `note`='Portaszolgálat', `busServiceId`='1' WHERE `id`='3'

-- operators view: insert
INSERT INTO `installers` (`name`, `pass`, `ldapUserName`, `userClientAsDefault`, `userId`, `firmId`, `rightTemplateId`, `columnWidths`, `language`, `note`, `busServiceId`) VALUES ('uj.operator', 'Kezdo-Jelszo-1', SRVHashPersonalData('uj.operator'), '0', '0', '0', '3', '', 'lang_hun', 'Új kolléga', '0')

-- operators view: insert without an LDAP name
INSERT INTO `installers` (`name`, `pass`, `ldapUserName`, `userClientAsDefault`, `userId`, `firmId`, `rightTemplateId`, `columnWidths`, `language`, `note`, `busServiceId`) VALUES ('uj.operator2', 'Kezdo-Jelszo-2', '', '1', '0', '2', '5', '', 'lang_eng', '', '2')

-- time attendance view: work group choices
SELECT * FROM `workgroups` ORDER BY `id` ASC

-- time attendance view: fill with the validator restriction, firm and filter rules
SELECT DISTINCT w.date, w.userId, IFNULL(u.name, ''), w.workGroupId, IFNULL(wg.name, ''), IFNULL(u.costCenter, ''), w.dutyOnMins, w.dutyOffMins, w.balanceMins, w.weeklyBalanceMins, w.monthlyBalanceMins, w.totalBalanceMins, w.unjustifiedMins, w.absenceMins, w.compensationMins, w.compensationTimes, w.worktimeMins, w.lunchtimeMins, w.smokingMins, w.modifiedBy, IFNULL(m.name, ''), w.validatedBy, IFNULL(v.name, ''), w.absenceCode, w.comment, w.recalc, w.locked, f.id, IFNULL(f.name, ''), dm.id, IFNULL(dm.name, ''), w.monthlyOverwork, w.officialAbsence, w.homeOffice, w.mandatoryRest, w.monthlyCompOverwork FROM (SELECT * from `worktimelist` where `date`>='2024-05-01' AND `date`<= '2024-05-31') as w LEFT JOIN (SELECT * from `users` WHERE (SRVCheckValidatorLevelByDepartment(3, department) > 0)) as `u` ON w.userId = u.id LEFT JOIN `workgroups` wg ON w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id LEFT JOIN `users` m ON w.modifiedBy = m.id LEFT JOIN `users` v ON w.validatedBy = v.id WHERE u.firm='2' AND (u.accessMode=2 OR (w.date >= u.validFrom AND w.date <= u.validTo))  AND (u.name LIKE '%12%' OR (u.id IN (12)))  
 AND (w.userId AND (f.name LIKE '%1%' OR u.firm IN (1)))  
 AND (w.userId AND (u.costCenter LIKE '%K-1%')) 
 AND (w.userId AND (wg.name LIKE '%1%' OR u.workGroupId IN (1))) 
 AND ((dm.name LIKE '%2%' OR u.department IN (2))) 
 AND (w.absenceCode IN (4, 9)) 
 AND NOT (((w.dutyOnMins=-1) OR (w.dutyOffMins=-1)) AND (w.recalc>0)) 
ORDER BY w.date ASC, w.userId ASC

-- time attendance view: save a day
UPDATE `worktimelist` SET `modifiedBy`=3, `validatedBy`=4294967295, `absenceCode`='4', `comment`='Szabadság utólag rögzítve', `recalc`='1', `workGroupId`='1', `locked`='0' WHERE `userId`='12' AND `date`='2024-05-15'

-- time attendance view: rolled balance recalculation of later days
UPDATE `worktimelist` SET `recalc`=2 WHERE `userId`=12 AND `date`>'2024-05-15' AND `recalc`=0

-- time zones view: fill
SELECT DISTINCT `id`, `name` FROM `timezones` ORDER BY `id` ASC

-- time zones view: door rules still using a zone
SELECT * FROM `doorgrouprules` WHERE `timezoneId`='2' LIMIT 1

-- time zones view: delete
DELETE FROM `timezones` WHERE `id`='4'

-- time zones view: delete the zone's rules
DELETE FROM `timezonerules` WHERE `groupId`='4'

-- time zones view: update
UPDATE `timezones` SET `name`='Munkaidő (H-P 6-20)' WHERE `id`='1'

-- time zones view: insert
INSERT INTO `timezones` (`name`) VALUES ('Ünnepnapi nyitvatartás')

-- parking tickets view: time unit
SELECT `value` FROM `config` WHERE `name`='timeUnitInMins'

-- parking tickets view: fill with the note filter
SELECT pt.barcode, pt.licensePlate, pt.startTime, pt.payTime, pt.freeUnits, pt.server, pt.firmId, IFNULL((SELECT f.name FROM `firms` f WHERE `id`=pt.firmId LIMIT 1), '<n/a>') FROM parkingtickets pt WHERE 1  AND (pt.barcode LIKE '%ABC%' OR pt.licensePlate LIKE '%ABC%') 
 ORDER BY pt.startTime ASC

-- parking tickets view: deletion event
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '34', 'Jegy száma: 100200300; Rendszám: ABC123; Törlő: Kovács Anna')

-- parking tickets view: delete
DELETE FROM `parkingtickets` WHERE `barcode`='100200300' AND `server`='parkolo-srv'

-- parking tickets view: delete, form recorded for the central server
DELETE FROM `parkingtickets` WHERE `barcode`='100200300' AND (SELECT `value` FROM `config` WHERE `name`='centerServerLoginName' LIMIT 1)='parkolo-srv'

-- parking tickets view: units given, captured before the change
SET @freeUnitsGiven = 3 - (SELECT `freeUnits` FROM `parkingtickets` WHERE `barcode`='100200300' AND `server`='parkolo-srv' LIMIT 1)

-- parking tickets view: bonus event with the captured units
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '36', CONCAT('Jegy száma: 100200300; Kiállító: admin; Egységek: ', @freeUnitsGiven, ';'))

-- parking tickets view: free units
UPDATE `parkingtickets` SET `freeUnits`='3' WHERE `barcode`='100200300' AND `server`='parkolo-srv'

-- parking tickets view: free units, form recorded for the central server
UPDATE `parkingtickets` SET `freeUnits`='3' WHERE `barcode`='100200300' AND (SELECT `value` FROM `config` WHERE `name`='centerServerLoginName' LIMIT 1)='parkolo-srv'

-- bonus stickers view: fill
SELECT `barcode`, `creator`, `creationTime`, `usingTime`, `ticketBarcode`, `unitsToGive`, `validTo`, `server` FROM `bonustickets` ORDER BY `creationTime` ASC

-- bonus stickers view: delete
DELETE FROM `bonustickets` WHERE `barcode`='2147483650'

-- bonus stickers view: validity
UPDATE `bonustickets` SET `validTo`='2024-06-30 23:59:59' WHERE `barcode`='2147483650'

-- system settings view: fill
SELECT `group`, `name`, IF(LOCATE('loginname', LOWER(`name`)) > 0 OR LOCATE('password', LOWER(`name`)) > 0, '********', `value`) FROM `config` WHERE `visible` ORDER BY `group` ASC

-- system settings view: update
UPDATE `config` SET `value`='127.0.0.1' WHERE `name`='smtpHost'

-- system settings view: emergency closing event
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '37', 'Rögzítette: Kovács Anna; Üzenet: PERMANENT CLOSE OF ALL DOORS ENABLED [!!!EMERGENCY STATE!!!]')

-- licence-plate black list view: fill
SELECT `licensePlate`, `note` FROM `lprblacklist` ORDER BY `licensePlate` ASC

-- licence-plate black list view: delete (also before a changed row is inserted again)
DELETE FROM `lprblacklist` WHERE `licensePlate`='KLM456'

-- licence-plate black list view: insert
INSERT INTO `lprblacklist` (`licensePlate`, `note`) VALUES ('KLM456', 'Tiltott behajtás 2024-05-02 óta')

-- ticket tariffs view: fill
SELECT DISTINCT `id`, `name`, `oneUnitPrice` FROM `tickettariffs` ORDER BY `id` ASC

-- ticket tariffs view: time zone rules still using a tariff
SELECT * FROM `timezonerules` WHERE `ticketTariffId1`='3' OR `ticketTariffId2`='3' OR `ticketTariffId3`='3' OR `ticketTariffId4`='3' OR `ticketTariffId5`='3' OR `ticketTariffId6`='3' OR `ticketTariffId7`='3' OR `ticketTariffId8`='3' OR `ticketTariffId9`='3' OR `ticketTariffId10`='3' LIMIT 1

-- ticket tariffs view: delete
DELETE FROM `tickettariffs` WHERE `id`='3'

-- ticket tariffs view: update
UPDATE `tickettariffs` SET `name`='Kedvezményes', `oneUnitPrice`='250' WHERE `id`='2'

-- ticket tariffs view: insert
INSERT INTO `tickettariffs` (`name`, `oneUnitPrice`) VALUES ('Rendezvényi', '')

-- saving the bonus stickers view: guard of a sticker
SELECT 1 FROM `bonustickets` WHERE `barcode`='2147483650' LIMIT 1 FOR UPDATE

-- saving the licence-plate black list view: guard of a plate
SELECT 1 FROM `lprblacklist` WHERE `licensePlate`='KLM456' LIMIT 1 FOR UPDATE

-- saving the parking tickets view: guard of a ticket
SELECT 1 FROM `parkingtickets` WHERE `barcode`='100200300' AND `server`='parkolo-srv' LIMIT 1 FOR UPDATE

-- saving the system settings view: guard of a setting
SELECT 1 FROM `config` WHERE `name`='smtpHost' LIMIT 1 FOR UPDATE

-- saving the time attendance view: guard of a day
SELECT 1 FROM `worktimelist` WHERE `userId`='12' AND `date`='2024-05-15' LIMIT 1 FOR UPDATE

-- saving the users view: guard of a loaded user
SELECT 1 FROM `users` WHERE `id`='12' AND `firm`='2' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `areas`
SELECT 1 FROM `areas` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `departments`
SELECT 1 FROM `departments` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `doorgroups`
SELECT 1 FROM `doorgroups` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `doors`
SELECT 1 FROM `doors` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `firms`
SELECT 1 FROM `firms` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `installers`
SELECT 1 FROM `installers` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `tickettariffs`
SELECT 1 FROM `tickettariffs` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `timezones`
SELECT 1 FROM `timezones` WHERE `id`='7' LIMIT 1 FOR UPDATE

-- saving: guard of a loaded record of `workgroups`
SELECT 1 FROM `workgroups` WHERE `id`='7' LIMIT 1 FOR UPDATE
