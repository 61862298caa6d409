-- Statements of the guest ticketing, payments, printing and bonus stickers, with their format fields
-- filled with sample values of the demo site. Statements the client composes from a description
-- carry "composed from the description" in their tag.

-- guest tickets: a row's link when finding the root
SELECT `id`, `linkTo` FROM `guests` WHERE `id`='5' LIMIT 1

-- pay modes: methods offered
SELECT `id`, `const` FROM `paymethods` WHERE (`modulebitmask` & 2) AND `currencyIndex`=0 ORDER BY `id`

-- pay modes: firms to invoice
SELECT `id`, `name` FROM `firms` ORDER BY `name`

-- cash register: port and article text
SELECT (SELECT `value` FROM `config` WHERE `name`='sam4SER420MServerPort' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='sam4SER420MServerPluDescription' LIMIT 1)

-- invoice import file: the firm's invoice data and settings
SELECT `name`, `VATNumber`, `postalCode`, `state`, `address`, `phone`, `email`, (SELECT `value` FROM `config` WHERE `name`='sam4SER420MServerPluDescription' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='valueAddedTaxInPercent' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='inCashImportPath' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='inCashProductId' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='inCashProductIdCoupon' LIMIT 1) FROM `firms` WHERE `id`='2'

-- guest payments: payment handed to the server
insert into ts_payments (`mainTicketId`, `payMethod`, `payChannelId`, `paidForCoupon`, `userName`, `isOverPay`, `tickedData`, `otherItems`, `location`, `foreign`) values (5, '[{\"id\": \"1\", \"paid\": \"2500\"}, {\"id\": \"7\", \"paid\": \"0\"}]', 3, 0, 'penztar', 0, '[{\"id\": \"251\", \"programId\": \"1\", \"doorGroupId\": \"10\", \"numAccessRights\": \"0\", \"unitPrice\": \"1000\", \"unit\": \"3\", \"price\": \"3000\"}]', '[{\"id\": \"252\", \"doorGroupId\": \"15\", \"price\": \"-500\", \"discount\": \"1\"}]', '8380', 0);

-- guest payments: planned guests whose base fee the server booked meanwhile
SELECT COUNT(*) FROM `guests` WHERE `id` IN ('251', '252') AND `basePayed`!=0

-- guest payments: planned guests whose over-base fee the server booked meanwhile
SELECT COUNT(*) FROM `guests` WHERE `id` IN ('251') AND `payed`!=0

-- guest payments: origin of the group
update `guests` set `location`='AT', `foreign`=1 where `id`=5

-- guest payments: guest's card valid for the leaving delay after an over-base payment
UPDATE `users` SET `validTo`=DATE_ADD(NOW(), INTERVAL (SELECT `value` FROM `config` WHERE `name`='leavingDelayInMins' LIMIT 1) MINUTE) WHERE `id`=(SELECT `userId` FROM `guests` WHERE `id`='7')

-- guest payments: a user's payment
INSERT INTO `eventlist` (`time`, `doorId`, `userId`, `event`, `note`) VALUES (NOW(), 0, '12', '67', 'Fizetve: 15000; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: Kovács Anna;')

-- guest payment panel: countries of foreign groups
select cc.countryCode, ed.text from countrycodes cc left join korvantadiary ed on (ed.groupId=8 and ed.lang='HU-hu' and ed.identifier=cc.id) where cc.countryCode!='HU' order by ed.text

-- guest payment panel: known postal codes
select zipCode from zipcodes order by zipCode

-- guest payment panel: stored origin of the ticket
select `location`, `foreign` from `guests` where `id`=5

-- guest payment panel: ticket of an event row
SELECT `id`, `linkTo` FROM `guests` WHERE `time`<='2024-05-15 10:20:00' AND `userId`='251' AND `doorGroup`!=0 ORDER BY `id` DESC LIMIT 1

-- guest payment panel: the user of a card
SELECT `id` FROM `users` WHERE `cardCode`='3000000021' OR `cardCode2`='3000000021' ORDER BY `id` LIMIT 1

-- guest payment panel: the latest ticket of a card's user
SELECT `id`, `linkTo` FROM `guests` WHERE `userId`='251' AND `doorGroup`!=0 ORDER BY `id` DESC LIMIT 1

-- district card: settings
SELECT (SELECT `value` FROM `config` WHERE `name`='bervarCardLoginName'), (SELECT `value` FROM `config` WHERE `name`='bervarCardPassword'), (SELECT `value` FROM `config` WHERE `name`='bervarCardFacility'), (SELECT `value` FROM `config` WHERE `name`='bervarCardConsumer'), (SELECT `value` FROM `config` WHERE `name`='bervarCardPreferenceInPercent'), (SELECT `value` FROM `config` WHERE `name`='bervarCardPreferencePerDay'), (SELECT `value` FROM `config` WHERE `name`='bervarCardServiceUrl'), (SELECT `value` FROM `config` WHERE `name`='bervarCardServiceNamespace')

-- district card: discounts used today
SELECT COUNT(*) FROM `eventlist` WHERE DATE(`time`)=DATE(NOW()) AND `event`=81 AND `note` LIKE '%: 123456/Kiss Éva;%'

-- district card: discounts used today, also under the name's older accentless form
SELECT COUNT(*) FROM `eventlist` WHERE DATE(`time`)=DATE(NOW()) AND `event`=81 AND (`note` LIKE '%: 123456/Szőke Őrs;%' OR `note` LIKE '%: 123456/Szoke Ors;%')

-- district card: discount granted to a guest
UPDATE `guests` SET `preferenceInPercent`='20', `name`='Kiss Éva' WHERE `id`='7'

-- district card: the guest's user
SELECT `userId` FROM `guests` WHERE `id`=7 LIMIT 1

-- district card: discount event
INSERT INTO `eventlist` (`time`, `userId`, `event`, `note`, `guestId`) VALUES (NOW(), '252', '81', 'Kártyaszám/név: 123456/Kiss Éva; Kedvezmény: 20%', '7')

-- guest ticket actions: guest arrived and left now
UPDATE `guests` SET `arrived`=NOW(), `leaved`=NOW() WHERE `id`=6

-- guest ticket actions: guest left now
UPDATE `guests` SET `leaved`=NOW() WHERE `id`=6

-- guest ticket actions: guest to remove
SELECT `basePayed`, `userId`, `linkTo` FROM `guests` WHERE `id`='6' AND `doorGroup`!=0

-- guest ticket actions: removal event
INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`) VALUES (NOW(), '66', '252', '6')

-- guest ticket actions: card holder of a district-card discount
SELECT SUBSTRING(`note`,1,POSITION(';' IN `note`)) FROM `eventlist` WHERE `event`='81' AND `guestId`='7' LIMIT 1

-- guest ticket actions: district-card use given back
INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), '82', '252', '7', 'Kártyaszám/név: 123456/Kiss Éva;')

-- guest ticket actions: guest removed from the ticket
UPDATE `guests` SET `doorGroup`='0', `programId`='0' WHERE `id`='6'

-- guest ticket actions: the removed guest's card loses its door group
UPDATE `users` SET `doorGroupId`='0' WHERE `id`=(SELECT `userId` FROM `guests` WHERE `id`='6')

-- guest ticket actions: chain relinked around the removed guest
UPDATE `guests` SET `linkTo`='5' WHERE `linkTo`='6'

-- guest ticket actions: the new root after removing the root
SELECT `id` FROM `guests` WHERE `linkTo`='5' ORDER BY `id` LIMIT 1

-- guest ticket actions: the new root unlinked
UPDATE `guests` SET `linkTo`='0' WHERE `id`='6'

-- supervisor prompt: right template of an operator the server's login has taken
SELECT rt.rightsEditor FROM righttemplates rt WHERE rt.id=(SELECT i.rightTemplateId FROM installers i WHERE i.name='admin' LIMIT 1) LIMIT 1

-- extra discount: the guest
SELECT `basePayed`, `userId` FROM `guests` WHERE `id`='6'

-- extra discount: event
INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), '76', '252', '6', 'ID: 6; Kedvezmény: 10%; Ügyintéző: Kovács Anna;')

-- extra discount: granted
UPDATE `guests` SET `preferenceInPercent`='10' WHERE `id`='6'

-- ticket issuing panel: issuer doors
select id, name from doors where guestEntry>0 order by id asc

-- barcode issuing: random ten-digit code in use
SELECT `cardCode` FROM `users` WHERE `cardCode` LIKE '3214567890' LIMIT 1

-- barcode issuing: pre-printed code's user
SELECT `id`, `doorGroupId` FROM `users` WHERE `cardCode`='3000000061' AND `guest`>0 ORDER BY `id` ASC LIMIT 1

-- guest card issuing: the typed card's user
SELECT `id`, `doorGroupId`, `isTicket` FROM `users` WHERE `cardCode`='3000000021' AND `guest`>0 ORDER BY `id` ASC LIMIT 1

-- guest card issuing: the card's latest guest row
SELECT `id`, `doorGroup` FROM `guests` WHERE `userId`='221' ORDER BY `id` DESC, `time` DESC LIMIT 1

-- card take-back: the card's user
SELECT `id`, `isTicket` FROM `users` WHERE `cardCode`='3000000021' AND `guest`>0 ORDER BY `id` ASC LIMIT 1

-- card take-back: closing guest row
INSERT INTO `guests` (`time`, `userId`, `doorGroup`) VALUES (NOW(), '221', 0)

-- card take-back: the card's user reset
UPDATE `users` SET `doorGroupId`='0', `enteredToArea`=0, `stayInArea`=0, `vehicleInParkingLot`=0, `firm`=0, `licensePlate`='', `note`='', `centerServerSyncRequest`='221' WHERE `id`='221'

-- guest card registration: groups selectable now
select id, name, guestValidForDays from doorgroups where guestSelectableFrom<=time(now()) and guestSelectableTo>=time(now()) and ((guestSelectableOnDays >> (dayofweek(now())-1)) & 1) order by name asc, id asc

-- guest card registration: issuer doors
select id, name from doors where guestEntry>0 order by id asc

-- guest card registration: firms that host guests
select f.id, f.name from firms f where (select count(*) from users u where u.firm=f.id and u.rightForGuests>0)>0 order by f.name asc

-- guest card registration: persons who host guests
select u.id, u.name, f.id, ifnull(f.name, '<n/a>') from users u left join firms f on (u.firm = f.id) where u.rightForGuests>0 order by u.name asc

-- guest card registration: persons of a firm
select u.id, u.name, f.id, ifnull(f.name, '<n/a>') from users u left join firms f on (u.firm = f.id) where u.firm=1 and u.rightForGuests>0 order by u.name asc

-- plate-only guests: plate of a parking ticket
select licensePlate from parkingtickets where barcode='100200300' order by startTime desc limit 1

-- plate-only guests: plate released by inactive users
update users set licensePlate=trim(replace(licensePlate, 'ABC123', '')) where match(licensePlate) against('ABC123' in boolean mode) and !SRVIsUserActive(id, 0)

-- plate-only guests: inactive users holding a plate (the client takes the whole plate only)
select id, licensePlate from users where match(licensePlate) against('ABC123' in boolean mode) and !SRVIsUserActive(id, 0)

-- plate-only guests: a holder's other plates kept, unless they changed meanwhile
update users set licensePlate='XAB123' where id=301 and licensePlate='ABC123 XAB123'

-- plate-only guests: users holding a plate
select id, validFrom, validTo from users where match(licensePlate) against('ABC123' in boolean mode)

-- plate-only guests: users holding a plate, with their plates and validity
select id, licensePlate, validFrom, validTo from users where match(licensePlate) against('ABC123' in boolean mode)

-- plate-only guests: plate released by every user
update users set licensePlate=trim(replace(licensePlate, 'ABC123', '')) where match(licensePlate) against('ABC123' in boolean mode)

-- plate-only guests: parking ticket removed
delete from `parkingtickets` where `barcode`='100200300'

-- plate-only guests: a free plate-only user reused
update users set accessMode=1, doorGroupId=20, validFrom='2024-05-15 00:00:00', validTo='2024-05-15 23:59:59', licensePlate='ABC123', firm=2 where guest>0 and cardCode=0 and cardCode2=0 and (doorGroupId=0 or (accessMode=1 and validTo<now())) order by validTo asc limit 1

-- plate-only guests: user of a plate
select id from users where licensePlate='ABC123'

-- plate-only guests: new plate-only user
insert into users (guest, accessMode, doorGroupId, validFrom, validTo, licensePlate, firm) values (1, 1, 20, '2024-05-15 00:00:00', '2024-05-15 23:59:59', 'ABC123', 2)

-- plate-only guests: user put into the group's parking area
update users set enteredToArea=(select parkingArea from doorgroups where id=20 limit 1), stayInArea=enteredToArea where id=301

-- plate-only guests: the user's newest guest row
SELECT `id` FROM `guests` WHERE `userId`=301 ORDER BY `time` DESC LIMIT 1

-- bonus stickers: code in use
SELECT `barcode` FROM `bonustickets` WHERE `barcode`='2147483777' LIMIT 1

-- bonus stickers: server accounts
select `name` from `installers` where `rightTemplateId`=0 order by `name`

-- bonus stickers: sticker inserted
INSERT INTO `bonustickets` (`barcode`, `creationTime`, `creator`, `unitsToGive`, `validTo`, `server`) VALUES ('2147483777', NOW(), 'Duna Logisztika Zrt.', '2', '2024-06-30 23:59:59', 'parkolo-srv')

-- bonus stickers: sticker inserted by the owning server only (form recorded in the audit)
INSERT INTO `bonustickets` (`barcode`, `creationTime`, `creator`, `unitsToGive`, `validTo`, `server`) SELECT '2147483777', NOW(), 'Duna Logisztika Zrt.', '2', '2024-06-30 23:59:59', 'parkolo-srv' WHERE 'parkolo-srv' IN ('', (SELECT `value` FROM `config` WHERE `name`='centerServerLoginName' LIMIT 1))

-- bonus stickers: print event
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '38', 'Nyomtatta: Kovács Anna; Előfizető neve: Duna Logisztika Zrt.; Mennyiség: 20 db; Egységek: 2; Érvényesség: 2024-06-30 23:59:59; Szerver: parkolo-srv;')

-- bonus terminal: server time and the ticket's free units
SELECT NOW(), (SELECT `freeUnits` FROM `parkingtickets` WHERE `barcode`='100200300' LIMIT 1)

-- bonus terminal: bonuses given today (the note's delimited fields, composed from the description)
SELECT COUNT(*) FROM `eventlist` WHERE `event`='36' AND DATE(`time`)=DATE(NOW()) AND `note` LIKE '%Jegy száma: 100200300;%' AND `note` LIKE '%Kiállító: Duna Logisztika Zrt.;%'

-- bonus terminal: units used beyond the free time
select @d:=date_add(greatest(`startTime`, `payedUntil`), interval (select `value` from `config` where name='timeUnitInMins' limit 1) * freeUnits minute), floor(time_to_sec(timediff(now(), @d)) / 60) / (select value from config where name='timeUnitInMins' limit 1) from `parkingtickets` where `barcode`='100200300'

-- bonus terminal: end of the free time with the new units
select `startTime`, @d:=date_add(greatest(`startTime`, `payedUntil`), interval (select `value` from `config` where name='timeUnitInMins' limit 1) * (freeUnits + 2) + (select value from config where name='leavingDelayInMins' limit 1) minute), timediff(@d, now()) from `parkingtickets` where `barcode`='100200300'

-- bonus terminal: free units
UPDATE `parkingtickets` SET `freeUnits`='2.500000' WHERE `barcode`='100200300'

-- bonus terminal: bonus event
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '36', 'Jegy száma: 100200300; Kiállító: Duna Logisztika Zrt.; Egységek: 2')

-- guest tickets: time unit
SELECT `value` FROM `config` WHERE `name`='timeUnitInMins' LIMIT 1

-- guest tickets: leaving delay
SELECT `value` FROM `config` WHERE `name`='leavingDelayInMins' LIMIT 1

-- guest tickets: pending base payment of a ticket
SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='5' AND `isOverPay`=0

-- guest tickets: pending over-base payment of a ticket
SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='5' AND `isOverPay`!=0

-- guest tickets: root row of a ticket (composed from the description)
SELECT g.id, g.userId, g.name, g.doorGroup, IFNULL(dg.name, ''), g.arrived, g.leaved, IF(g.arrived='0000-00-00 00:00:00', 0, GREATEST(IFNULL(TIMESTAMPDIFF(SECOND, g.arrived, IF(g.leaved='0000-00-00 00:00:00', NOW(), g.leaved)), 0), 0)), IFNULL(dg.guestUnitPrice, 0), IFNULL(dg.guestBaseUnits, 0), IFNULL(dg.guestMaxUnits, 0), IFNULL(dg.guestMinGroupMembers, 0), IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=g.doorGroup AND r.preferenceAfterMinutes=0 LIMIT 1), 0), IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=g.doorGroup AND r.preferenceAfterMinutes<=(IF(g.arrived='0000-00-00 00:00:00', 0, GREATEST(IFNULL(TIMESTAMPDIFF(SECOND, g.arrived, IF(g.leaved='0000-00-00 00:00:00', NOW(), g.leaved)), 0), 0))) DIV 60 ORDER BY r.preferenceAfterMinutes DESC LIMIT 1), 0), g.basePayed, g.payed, IFNULL(u.cardCode, 0), g.time, g.preferenceInPercent, g.userValidTo, g.programId, IFNULL(p.name, ''), g.numAccessRights, (SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.doorGroupId=g.doorGroup AND a.attributeId=6 AND a.value='KEDVEZMENY'), IFNULL(u.isTicket, 0) FROM `guests` g LEFT JOIN `doorgroups` dg ON dg.id=g.doorGroup LEFT JOIN `users` u ON u.id=g.userId LEFT JOIN `ts_programs` p ON p.id=g.programId WHERE g.id='5' AND !(g.userId AND !g.programId) LIMIT 1

-- guest tickets: the rows linked behind a row of the ticket (composed from the description)
SELECT g.id, g.userId, g.name, g.doorGroup, IFNULL(dg.name, ''), g.arrived, g.leaved, IF(g.arrived='0000-00-00 00:00:00', 0, GREATEST(IFNULL(TIMESTAMPDIFF(SECOND, g.arrived, IF(g.leaved='0000-00-00 00:00:00', NOW(), g.leaved)), 0), 0)), IFNULL(dg.guestUnitPrice, 0), IFNULL(dg.guestBaseUnits, 0), IFNULL(dg.guestMaxUnits, 0), IFNULL(dg.guestMinGroupMembers, 0), IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=g.doorGroup AND r.preferenceAfterMinutes=0 LIMIT 1), 0), IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=g.doorGroup AND r.preferenceAfterMinutes<=(IF(g.arrived='0000-00-00 00:00:00', 0, GREATEST(IFNULL(TIMESTAMPDIFF(SECOND, g.arrived, IF(g.leaved='0000-00-00 00:00:00', NOW(), g.leaved)), 0), 0))) DIV 60 ORDER BY r.preferenceAfterMinutes DESC LIMIT 1), 0), g.basePayed, g.payed, IFNULL(u.cardCode, 0), g.preferenceInPercent, g.userValidTo, g.programId, IFNULL(p.name, ''), g.numAccessRights, (SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.doorGroupId=g.doorGroup AND a.attributeId=6 AND a.value='KEDVEZMENY'), IFNULL(u.isTicket, 0) FROM `guests` g LEFT JOIN `doorgroups` dg ON dg.id=g.doorGroup LEFT JOIN `users` u ON u.id=g.userId LEFT JOIN `ts_programs` p ON p.id=g.programId WHERE g.time>='2024-05-15 10:00:00' AND g.linkTo='5' AND !(g.userId AND !g.programId) ORDER BY (g.doorGroup=0), g.id

-- ticket issuing panel: groups sellable now (composed from the description)
SELECT dg.id, dg.name, dg.guestUnitPrice, dg.guestBaseUnits, dg.guestMaxUnits, IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=dg.id AND r.preferenceAfterMinutes=0 LIMIT 1), 0), dg.guestMinGroupMembers, dg.guestValidForDays, dg.guestNumAccessRights, dg.defaultProgramId, (SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.doorGroupId=dg.id AND a.attributeId=6 AND a.value='KEDVEZMENY'), (SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.doorGroupId=dg.id AND a.attributeId=7 AND a.value='IGEN') FROM `doorgroups` dg WHERE dg.guestSelectableFrom<=time(now()) AND dg.guestSelectableTo>=time(now()) AND ((dg.guestSelectableOnDays >> (dayofweek(now())-1)) & 1) AND TSIsTicketTypeNtakReady(dg.id) ORDER BY dg.name ASC

-- ticket issuing panel: ticket title rows
SELECT (SELECT `value` FROM `config` WHERE `name`='ticketTitleRow1' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='ticketTitleRow2' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='ticketTitleRow3' LIMIT 1)

-- ticket issuing panel: programs sellable now
SELECT `id`, `name`, `active` FROM `ts_programs` WHERE TSIsTicketProgramNtakReady(`id`) ORDER BY `active` DESC, `name` ASC

-- barcode issuing: the current ticket still exists
SELECT `id` FROM `guests` WHERE `id`='5' LIMIT 1

-- barcode issuing: settings
SELECT (SELECT `value` FROM `config` WHERE `name`='maxArmbandPerTransaction' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='guestArrivingByEnteringIntoAnyArea' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='guestSetValidityToBaseTimeOnArriving' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='disposableGuestCardsOrArmbands' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='timeUnitInMins' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='serverDescription' LIMIT 1)

-- barcode issuing: the group's VAT rate
SELECT v.`value` FROM `vattypes` v WHERE v.`const`=(SELECT a.`value` FROM `doorgroup_extraattributes` a WHERE a.doorGroupId=10 AND a.attributeId=5 LIMIT 1) LIMIT 1

-- barcode issuing: the group's ticket text and entries
SELECT `customTicketInfo`, `guestNumAccessRights` FROM `doorgroups` WHERE `id`='10' LIMIT 1

-- barcode issuing: printed ticket's user
INSERT INTO `users` (`cardCode`, `accessMode`, `guest`, `numAccessRightsLeft`, `isTicket`) VALUES ('3214567890', '3', '1', '1', '1')

-- barcode issuing: pre-printed code's latest guest row and ticket flag
SELECT (SELECT g.doorGroup FROM `guests` g WHERE g.userId=u.id ORDER BY g.time DESC LIMIT 1), u.isTicket FROM `users` u WHERE u.id='261'

-- barcode issuing: guest row of an item
INSERT INTO `guests` (`time`, `userId`, `doorGroup`, `name`, `note`, `linkTo`, `arrived`, `leaved`, `programId`, `userValidTo`, `numAccessRights`) VALUES (NOW(), '261', '10', 'Nagy család', 'Online foglalás', '5', NOW(), '0000-00-00 00:00:00', '1', '2024-05-15 23:59:59', '0')

-- barcode issuing: the ticket's user gets the group
UPDATE `users` SET `doorGroupId`='10', `validFrom`='2024-05-15 00:00:00', `validTo`='2024-05-15 23:59:59', `accessMode`='1', `numAccessRightsLeft`='0' WHERE `id`='261'

-- barcode issuing: the new row read back
SELECT `id` FROM `guests` WHERE `userId`='261' ORDER BY `id` DESC LIMIT 1

-- barcode issuing: issue event
INSERT INTO `eventlist` (`time`, `userId`, `event`, `guestId`) VALUES (NOW(), '261', '65', '5')

-- guest card issuing: issuer door programmed (composed from the description)
UPDATE `doors` SET `guestDoorGroup`='20', `guestName`='Tóth Béla', `guestNote`='Megbeszélés', `guestValidFrom`='2024-05-15 00:00:00', `guestValidTo`='2024-05-15 23:59:59', `guestProgramId`='0', `guestLinkTo`=IFNULL((SELECT g.id FROM `guests` g WHERE g.entryDoorId=1037 ORDER BY g.time DESC LIMIT 1), 0) WHERE `id`='1037'

-- guest card issuing: issuer door reset
UPDATE `doors` SET `guestDoorGroup`='0', `guestName`='', `guestNote`='', `guestValidFrom`='0000-00-00 00:00:00', `guestValidTo`='0000-00-00 00:00:00', `guestProgramId`=0, `guestLinkTo`=0 WHERE `id`='1037'

-- guest card registration: issuer door programmed with host and plate (composed from the description)
UPDATE `doors` SET `guestDoorGroup`='20', `guestName`='Tóth Béla', `guestLicensePlate`='ABC123', `guestNote`='Megbeszélés; Jegyszám: 100200300; Rendszám: ABC-123', `guestTargetFirm`='2', `guestTargetPerson`='12', `guestValidFrom`='2024-05-15 00:00:00', `guestValidTo`='2024-05-15 23:59:59', `guestLinkTo`=0 WHERE `id`='1037'

-- plate-only guests: guest row of the visitor
INSERT INTO `guests` (`time`, `userId`, `doorGroup`, `name`, `licensePlate`, `targetFirm`, `targetPerson`, `note`, `arrived`) VALUES (NOW(), '301', '20', 'Tóth Béla', 'ABC123', '2', '12', 'Megbeszélés; Jegyszám: 100200300; Rendszám: ABC-123', NOW())

-- guest report: discounts of a ticket
SELECT `note`, `time` FROM `eventlist` WHERE `event`=81 AND `guestId`='7'

-- server work: payment booking
CALL SRVBookPendingPayments(0)

-- server work: card presented at an issuer door
CALL SRVPresentCardAtIssuer(1037, 3000000022)

-- server work: one pass of the stand-in's worker
CALL SRVRunServerWork(2)
