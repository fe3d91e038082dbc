 SETDP $20
 LDX a
a LDX b
b LDX c
c FCB 0
v SET 1
v SET v*2+(3<<1)
 FCB v,%101,'x'
 FDB *,-1
 FILL $E5,4
 END
