-- Payment-means accounts each user group may use (the group is the user's
-- name); a group without rows may use every payment-means account.

CREATE TABLE MA_CUENTAS_USUARIOS (
  GRUPOUSER varchar(50) NOT NULL,
  CUENTA varchar(15) NOT NULL,
  PRIMARY KEY (GRUPOUSER, CUENTA)
)
GO
